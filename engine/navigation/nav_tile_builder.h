#pragma once
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

class rcContext;
struct rcHeightfield;

namespace engine {

// One built tile, ready to hand to the mesh, which takes the data over, and
// what went wrong while building it, for the main thread to log.
struct NavTileData {
    struct Free {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, Free> data;
    int size = 0;
    int polygons = 0;
    std::vector<LogEntry> log;
};

// Turns geometry into navigation tiles on a square grid of tiles laid from
// `origin`: rasterises the triangles and blockers around one tile, keeps the
// agent radius clear of edges, and makes the tile's polygons. Tiles of open
// ground (no corner of any geometry, no blocker) are sampled four times
// coarser: most of a large ground is that, and it needs no detail.
class NavTileBuilder {
public:
    NavTileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings, const glm::vec3& origin);

    // No data when the tile has no walkable ground. Tiles may be built on
    // several threads at once.
    NavTileData Build(int tileX, int tileZ) const;
    float tileSize() const;

private:
    struct Blocker {
        std::vector<float> footprint;  // convex outline seen from above, x y z per corner
        float minY, maxY;
        NavBounds bounds;
        int firstVertex;  // its corners in blockerVertices_
    };
    void Rasterise(rcContext& ctx, rcHeightfield& field, const NavBounds& area, int climb) const;
    bool OpenGround(const NavBounds& area) const;

    NavBuildSettings settings_;
    glm::vec3 origin_;
    NavBounds bounds_;
    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<unsigned char> areas_;
    std::vector<NavBounds> triangleBounds_;
    std::vector<Blocker> blockers_;
    std::vector<float> blockerVertices_;
};

}  // namespace engine
