/*
 * Builds a tiled Detour navigation mesh from gathered geometry, replaces single tiles when the
 * geometry changes, and answers lookups on the result. A full build fixes the tile grid, sets up
 * the empty mesh and its query, then builds every tile; a rebuild sends only the touched tiles
 * down the same path. Worker threads produce tile data without touching the mesh, and the calling
 * thread adds it once they are done. The grid never changes after the build, so areas outside it
 * call for a new mesh.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string>
#include <thread>

#include "engine/core/cores.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_tile_builder.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxPathCorners = 256;
// Detour's 32-bit polygon references share 22 bits between tile and polygon.
constexpr int kReferenceBits = 22;
// At most 16384 tiles, which still leaves 22 - 14 = 8 bits, or 256 polygons, for each tile.
constexpr int kMaxTileBits = 14;

static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t));

// The smallest number of bits that can number count things: 1 needs 0, 121 needs 7, 128 still
// needs 7.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

bool Usable(const NavBuildSettings& s) {
    // Each test is written so that a value that is not a number fails it.
    bool ok = s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
              s.agentMaxClimb >= 0.0f && s.tileCells >= 8 && s.tileCells <= 1024;
    if (!ok) Log::Error("Navigation build settings are out of range; no navigation mesh is built");
    return ok;
}

const dtQueryFilter& WalkableFilter() {
    static const dtQueryFilter filter;  // every polygon with a flag set
    return filter;
}

}  // namespace

NavMesh::NavMesh(const NavBuildSettings& settings, const NavBounds& grid, int tilesX, int tilesZ)
    : settings_(settings), grid_(grid), tilesX_(tilesX), tilesZ_(tilesZ) {}

NavMesh::~NavMesh() {
    // The query points at the mesh, so it goes first. Both are null if Init never ran.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    if (!geometry.hasWalkable() || !Usable(settings)) return nullptr;
    NavBounds grid = geometry.bounds();
    float tile = float(settings.tileCells) * settings.cellSize;
    // Counted in double first: a far-flung vertex must not overflow an int.
    double acrossX = std::max(1.0, std::ceil((double(grid.max.x) - grid.min.x) / tile));
    // With the default settings a tile is 64 * 0.15 = 9.6 m wide, so 100 m takes 11 tiles. Ground
    // with no extent along an axis still gets one.
    double acrossZ = std::max(1.0, std::ceil((double(grid.max.z) - grid.min.z) / tile));
    if (acrossX * acrossZ > double(1 << kMaxTileBits)) {
        // Capped because rounding a value beyond the range of a 64-bit integer has no defined
        // result.
        auto metres = [](double d) { return std::to_string(std::llround(std::min(d, 1e15))); };
        Log::Error("Navigation area of " + metres(double(grid.max.x) - grid.min.x) + " x " +
                   metres(double(grid.max.z) - grid.min.z) + " m needs more than " + std::to_string(1 << kMaxTileBits) +
                   " tiles; no navigation mesh is built");
        return nullptr;
    }
    int tilesX = int(acrossX), tilesZ = int(acrossZ);
    int tileBits = BitsFor(tilesX * tilesZ);
    // The grid grows to whole tiles, 105.6 m for those 11, and this larger extent is what
    // RebuildTiles checks areas against.
    grid.max.x = grid.min.x + float(tilesX) * tile;
    grid.max.z = grid.min.z + float(tilesZ) * tile;

    std::unique_ptr<NavMesh> mesh(new NavMesh(settings, grid, tilesX, tilesZ));
    // An 11 x 11 grid uses 7 bits for tiles and leaves 15, or 32768 polygons a tile. A single tile
    // would leave 22, which is cut to 16.
    if (!mesh->Init(std::min(kReferenceBits - tileBits, 16))) return nullptr;
    std::vector<std::pair<int, int>> tiles;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) tiles.emplace_back(x, z);
    mesh->BuildTiles(NavTileBuilder(geometry, settings, grid.min), tiles);
    if (mesh->polygonCount() == 0) return nullptr;
    return mesh;
}

bool NavMesh::Init(int polygonBits) {
    dtNavMeshParams params{};
    params.orig[0] = grid_.min.x, params.orig[1] = grid_.min.y, params.orig[2] = grid_.min.z;
    params.tileWidth = params.tileHeight = float(settings_.tileCells) * settings_.cellSize;
    // Rounded up to a power of two, 128 for 121 tiles, to match the bits set aside for tiles.
    params.maxTiles = 1 << BitsFor(tilesX_ * tilesZ_);
    params.maxPolys = maxPolygons_ = 1 << polygonBits;
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        Log::Error("Navigation mesh could not be set up");
        return false;
    }
    return true;
}

// Building is the slow part and each tile stands alone; adding to the mesh
// is not thread-safe, so it waits for the workers.
void NavMesh::BuildTiles(const NavTileBuilder& builder, const std::vector<std::pair<int, int>>& tiles) {
    std::vector<NavTileData> built(tiles.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one thread, and that thread writes only built[i],
        // so the results need no lock.
        for (size_t i; (i = next++) < tiles.size();) {
            try {
                built[i] = builder.Build(tiles[i].first, tiles[i].second);
            } catch (const std::exception& e) {
                // An exception that left a worker thread would end the program. The error is kept
                // with the tile and logged later by AddTile.
                built[i].log.push_back({LogLevel::Error, std::string("Navigation build failed: ") + e.what()});
            }
        }
    };
    // The calling thread works too, hence one helper fewer than cores. Fewer than 8 tiles start no
    // helper; 121 tiles on 8 cores start 7.
    size_t helpers = std::min<size_t>(size_t(CoresToRunOn()) - 1, tiles.size() / 8);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < helpers; ++i) workers.emplace_back(work);
    work();
    for (auto& worker : workers) worker.join();
    for (size_t i = 0; i < tiles.size(); ++i) AddTile(tiles[i].first, tiles[i].second, built[i]);
}

void NavMesh::AddTile(int x, int z, NavTileData& tile) {
    for (auto& entry : tile.log) Log::Write(entry.level, entry.text);
    // The old tile goes before the new one is looked at, so a tile that is now empty or fails
    // leaves a gap, not outdated ground. Polygon references into the old tile stop being valid.
    if (dtTileRef old = mesh_->getTileRefAt(x, z, 0)) mesh_->removeTile(old, nullptr, nullptr);
    if (!tile.data) return;
    // A polygon number past this limit would not fit its bits in a reference.
    if (tile.polygons > maxPolygons_) {
        Log::Error("Navigation tile " + std::to_string(x) + "," + std::to_string(z) + " has " +
                   std::to_string(tile.polygons) + " polygons, more than " + std::to_string(maxPolygons_) +
                   "; it is left out");
        return;
    }
    // The flag hands the data to the mesh only on success; after a failure the tile still owns and
    // frees it.
    if (dtStatusFailed(mesh_->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        Log::Error("Navigation tile " + std::to_string(x) + "," + std::to_string(z) + " could not be added");
        return;
    }
    tile.data.release();  // the mesh frees it with the tile
}

bool NavMesh::RebuildTiles(const NavGeometry& geometry, const std::vector<NavBounds>& areas) {
    // Geometry reaches into a tile from up to its border away.
    float tile = float(settings_.tileCells) * settings_.cellSize;
    // With the defaults this is 2 + 3 cells, 0.75 m. In a grid starting at 0, a change from x = 10
    // to 11 lies in column 1, but 10 - 0.75 = 9.25 falls in column 0, so both are rebuilt.
    float border = (std::ceil(settings_.agentRadius / settings_.cellSize) + 3.0f) * settings_.cellSize;
    auto column = [&](float v, float origin, int count) {
        // The border may stick out past the grid even when the area does not; clamping keeps it to
        // existing tiles.
        return std::clamp(int(std::floor((v - origin) / tile)), 0, count - 1);
    };
    // A set, so that overlapping areas rebuild a shared tile once. Building waits until all areas
    // have passed, so returning false leaves the mesh unchanged.
    std::set<std::pair<int, int>> touched;
    for (auto& area : areas) {
        if (area.empty()) continue;
        if (!grid_.ContainsXZ(area)) return false;
        for (int z = column(area.min.z - border, grid_.min.z, tilesZ_);
             z <= column(area.max.z + border, grid_.min.z, tilesZ_); ++z)
            for (int x = column(area.min.x - border, grid_.min.x, tilesX_);
                 x <= column(area.max.x + border, grid_.min.x, tilesX_); ++x)
                touched.emplace(x, z);
    }
    if (!touched.empty()) BuildTiles(NavTileBuilder(geometry, settings_, grid_.min), {touched.begin(), touched.end()});
    return true;
}

std::optional<NavPoint> NavMesh::Nearest(const glm::vec3& point, const glm::vec3& reach) const {
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success even when the box holds no polygon, so the reference has to be tested
    // as well.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &reach.x, &WalkableFilter(), &ref, nearest)) || !ref)
        return std::nullopt;
    return NavPoint{{nearest[0], nearest[1], nearest[2]}, std::uint64_t(ref)};
}

// Widens the search until it finds the mesh or covers all of it.
std::optional<NavPoint> NavMesh::NearestAnywhere(const glm::vec3& point) const {
    if (glm::any(glm::isnan(point)) || glm::any(glm::isinf(point))) return std::nullopt;
    // The distance to the farther grid side on each axis, plus a metre. For a grid from 0 to 100
    // and a point at 50 that is 51, and the reach along x goes 2, 8, 32, 51.
    glm::vec3 needed = glm::max(glm::abs(point - grid_.min), glm::abs(point - grid_.max)) + 1.0f;
    glm::vec3 reach(2.0f, 4.0f, 2.0f);
    for (int widen = 0; widen < 32; ++widen) {
        reach = glm::min(reach, needed);
        if (auto found = Nearest(point, reach)) return found;
        if (glm::all(glm::greaterThanEqual(reach, needed))) break;
        reach *= 4.0f;
    }
    return std::nullopt;
}

NavPath NavMesh::FindPath(const NavPoint& from, const NavPoint& to) const {
    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int polygonCount = 0;
    dtStatus status = query_->findPath(dtPolyRef(from.polygon), dtPolyRef(to.polygon), &from.position.x, &to.position.x,
                                       &WalkableFilter(), polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return {};
    // A partial path ends on the polygon nearest the goal, at its point nearest the goal.
    glm::vec3 end = to.position;
    bool complete = polygons[size_t(polygonCount - 1)] == dtPolyRef(to.polygon);
    if (!complete) query_->closestPointOnPoly(polygons[size_t(polygonCount - 1)], &to.position.x, &end.x, nullptr);
    std::vector<glm::vec3> corners(kMaxPathCorners);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&from.position.x, &end.x, polygons.data(), polygonCount, &corners[0].x,
                                                nullptr, nullptr, &cornerCount, kMaxPathCorners)))
        return {};
    corners.resize(size_t(cornerCount));
    return {std::move(corners), complete};
}

int NavMesh::tileCount() const {
    int count = 0;
    // The const reference matters: Detour's non-const getTile is private, so calling it on *mesh_
    // directly would not compile.
    const dtNavMesh& mesh = *mesh_;
    // Slots without a tile have no header.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) count += mesh.getTile(i)->header != nullptr;
    return count;
}

int NavMesh::polygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (auto* header = mesh.getTile(i)->header) count += header->polyCount;
    return count;
}

}  // namespace engine
