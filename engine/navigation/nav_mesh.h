#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// A point on the mesh and the polygon it lies on.
struct NavPoint {
    glm::vec3 position;
    std::uint64_t polygon;
};

// The navigation mesh: square tiles over the geometry's extent, each built
// on its own so that a change rebuilds only the tiles it touches. Tiles are
// built on worker threads that are done before a call returns.
class NavMesh {
public:
    // Nothing when there is no walkable ground or the area is too large.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Rebuilds each tile under the areas once, from the whole geometry; false
    // (and nothing rebuilt) when an area reaches past the tiles: the mesh has
    // to be built anew.
    bool RebuildTiles(const NavGeometry& geometry, const std::vector<NavBounds>& areas);

    // The nearest point within the box of half size `reach` around `point`.
    std::optional<NavPoint> Nearest(const glm::vec3& point, const glm::vec3& reach) const;
    // The nearest point anywhere on the mesh.
    std::optional<NavPoint> NearestAnywhere(const glm::vec3& point) const;
    // The corners of a walk over the mesh from one point to the other, both
    // included; nothing when no walk joins their polygons.
    std::optional<std::vector<glm::vec3>> Path(const NavPoint& from, const NavPoint& to) const;

    int tileCount() const;
    int polygonCount() const;
    const NavBuildSettings& settings() const { return settings_; }

    dtNavMesh& detour() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }

private:
    NavMesh(const NavBuildSettings& settings, const NavBounds& grid, int tilesX, int tilesZ);
    bool Init(int polygonBits);
    void BuildTiles(const class NavTileBuilder& builder, const std::vector<std::pair<int, int>>& tiles);
    void AddTile(int x, int z, struct NavTileData& tile);

    NavBuildSettings settings_;
    NavBounds grid_;  // the tiles' extent
    int tilesX_, tilesZ_;
    int maxPolygons_ = 0;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
