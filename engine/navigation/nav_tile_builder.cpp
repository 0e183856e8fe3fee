/*
 * Builds Detour tile data from triangles and blocking boxes with Recast. The constructor flattens
 * the geometry into arrays and works out slopes, bounds and outlines once; Build then only reads
 * them and keeps its working state in locals, so one builder can serve several tiles. For a tile,
 * Build picks a fine or coarse configuration, rasterises what overlaps it, filters and erodes the
 * walkable cells, traces regions into polygons and has PackTile turn them into Detour's format. A
 * stage that fails or finds no ground ends the build early, returning the log without data.
 */
#include "engine/navigation/nav_tile_builder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr unsigned short kWalkableFlag = 1;
// Detour's own limit for a polygon is six corners too, so this cannot be raised by itself.
constexpr int kVertsPerPolygon = 6;
constexpr int kCoarse = 4;  // open ground: cells this many times wider

// Keeps Recast's complaints for the game's log.
class BuildContext : public rcContext {
public:
    explicit BuildContext(std::vector<LogEntry>& log) : rcContext(true), log_(log) {}

protected:
    // Errors and warnings are kept and progress messages dropped. Entries go to the tile's own
    // list instead of the global log, as builds may run on other threads.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        std::string text = "Navigation build: " + std::string(message, size_t(std::max(length, 0)));
        if (category == RC_LOG_ERROR)
            log_.push_back({LogLevel::Error, text});
        else if (category == RC_LOG_WARNING)
            log_.push_back({LogLevel::Warning, text});
    }

private:
    std::vector<LogEntry>& log_;
};

// One deleter with an overload per Recast type, so that each early return in Build frees whatever
// was allocated by then.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The outline of points seen from above (x, z), anticlockwise.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    // Sorting by x, then z, lets one sweep forward trace one side of the outline and one sweep
    // back trace the other.
    std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        // Positive for a left turn: o (0,0), a (1,0), b (1,1) gives 1 * 1 - 0 * 1 = 1. Zero means
        // in line or a repeated point, and the loops below drop those as well, so the top and
        // bottom corners of an upright box count once.
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Starts at the last point but one, since the last is already on the hull. The limit `lower`
    // keeps this sweep from popping points of the first.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The sweep back ends on the starting point, which would otherwise be in the outline twice.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Converts world units to cells. Height and radius round up and climb rounds down, so rounding
// never grants the agent more than its settings do. With cells of 0.2, a radius of 0.5 becomes 3
// cells; with a cell height of 0.25, a climb of 0.4 becomes 1.
rcConfig TileConfig(const NavBuildSettings& s, const NavBounds& tile) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.tileSize = s.tileCells;
    // The border lets geometry just outside the tile shape its edge as it does in the neighbour,
    // so the two meet. A radius of 3 cells gives a border of 6, and 64 tile cells make a field 76
    // wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    float border = float(cfg.borderSize) * s.cellSize;
    // Only x and z grow by the border; the height range is the same for each tile.
    cfg.bmin[0] = tile.min.x - border, cfg.bmin[1] = tile.min.y, cfg.bmin[2] = tile.min.z - border;
    cfg.bmax[0] = tile.max.x + border, cfg.bmax[1] = tile.max.y, cfg.bmax[2] = tile.max.z + border;
    return cfg;
}

// What a tile's field covers, its border included.
NavBounds AreaOf(const rcConfig& cfg) {
    NavBounds area;
    area.min = {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]};
    area.max = {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]};
    return area;
}

// Packs Recast's polygons into Detour's tile data, in `made`.
void PackTile(const rcPolyMesh& polys, const rcPolyMeshDetail& detail, const rcConfig& cfg,
              const NavBuildSettings& settings, int tileX, int tileZ, NavTileData& made) {
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour takes these in world units, so they come from the settings and not from the cell
    // counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tileX;
    // Detour's second grid axis is y, which here runs along world z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The polygon mesh's bounds, not those in cfg: Recast has already taken the border off them.
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    // On failure `made` keeps no data and a polygon count of 0, and only the log tells why.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        made.log.push_back({LogLevel::Error, "Navigation build: tile " + std::to_string(tileX) + "," +
                                                 std::to_string(tileZ) + " could not be made (too many vertices?)"});
        return;
    }
    // Detour allocated the buffer, and from here `made` owns it and releases it through dtFree.
    made.data.reset(data);
    made.size = dataSize;
    made.polygons = polys.npolys;
}

}  // namespace

void NavTileData::Free::operator()(unsigned char* data) const { dtFree(data); }

// Prepares everything that does not depend on the tile. The field's floor is set last, from the
// finished bounds: with a cell height of 0.25 and lowest ground at 1.0 it becomes (4 - 1 + 0.01) *
// 0.25 = 0.7525. That ground then lies 0.99 cells up, rounds to 1 and comes out at 1.0025.
NavTileBuilder::NavTileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings, const glm::vec3& origin)
    : settings_(settings), origin_(origin), bounds_(geometry.bounds()), triangles_(geometry.indices()) {
    for (auto& v : geometry.vertices()) vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    int count = geometry.triangleCount();
    // Marking only raises triangles that are flat enough, so they must all start out as not
    // walkable. Steep ones stay in the list and still stand in the way as solid.
    areas_.assign(size_t(count), RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, vertices_.data(), int(geometry.vertices().size()),
                            triangles_.data(), count, areas_.data());
    for (int t = 0; t < count; ++t) {
        NavBounds b;
        for (int k = 0; k < 3; ++k) b.Add(geometry.vertices()[size_t(triangles_[size_t(t * 3 + k)])]);
        triangleBounds_.push_back(b);
    }
    for (auto& box : geometry.blockers()) {
        // The two heights are placeholders that are set below. The last value counts corners, not
        // floats, hence the division by 3.
        Blocker blocker{{}, 1e30f, -1e30f, box.bounds(), int(blockerVertices_.size() / 3)};
        std::vector<glm::vec2> seen;
        for (auto& c : box.corners) {
            blockerVertices_.insert(blockerVertices_.end(), {c.x, c.y, c.z});
            seen.emplace_back(c.x, c.z);
        }
        // The y of 0 is filler: Recast reads only x and z of the outline and takes the height
        // range separately.
        for (auto& p : ConvexHull(seen)) blocker.footprint.insert(blocker.footprint.end(), {p.x, 0.0f, p.y});
        // One cell lower, so that the ground a box rests on falls inside the cut even if rounding
        // puts it just under the base.
        blocker.minY = blocker.bounds.min.y - settings.cellHeight;
        blocker.maxY = blocker.bounds.max.y;
        blockers_.push_back(std::move(blocker));
    }
    // Span tops round up to whole cells: with the floor of the field a hair
    // above a cell boundary, ground at a round height stays at that height
    // instead of rising a cell.
    if (!bounds_.empty())
        bounds_.min.y = (std::floor(bounds_.min.y / settings.cellHeight) - 1.0f + 0.01f) * settings.cellHeight;
    // Room above the highest ground for the walker to stand.
    bounds_.max.y += settings.agentHeight;
}

float NavTileBuilder::tileSize() const { return float(settings_.tileCells) * settings_.cellSize; }

// Walkable triangles as ground, blockers as solid that nobody stands on.
void NavTileBuilder::Rasterise(rcContext& ctx, rcHeightfield& field, const NavBounds& area, int climb) const {
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    for (size_t t = 0; t < triangleBounds_.size(); ++t) {
        if (!triangleBounds_[t].OverlapsXZ(area)) continue;
        // Only the indices are copied. They still point into the whole vertex array, which is
        // passed along unchanged.
        triangles.insert(triangles.end(), triangles_.begin() + long(t * 3), triangles_.begin() + long(t * 3 + 3));
        areas.push_back(areas_[t]);
    }
    if (!areas.empty())
        rcRasterizeTriangles(&ctx, vertices_.data(), int(vertices_.size() / 3), triangles.data(), areas.data(),
                             int(areas.size()), field, climb);
    // Where span tops lie within `climb` of each other, Recast keeps the walkable area, so a low
    // blocker may leave its ground walkable here. Build cuts the outlines out later for that
    // reason.
    for (auto& blocker : blockers_) {
        if (!blocker.bounds.OverlapsXZ(area)) continue;
        const float* v = &blockerVertices_[size_t(blocker.firstVertex) * 3];
        // Each face is a fan of two triangles around its first corner: 0-1-2 and 0-2-3.
        for (auto& face : NavBox::kFaces)
            for (int tri : {0, 1})
                rcRasterizeTriangle(&ctx, v + face[0] * 3, v + face[1 + tri] * 3, v + face[2 + tri] * 3, RC_NULL_AREA,
                                    field, climb);
    }
}

// Decides whether coarse cells will do. Overlap is judged from above only, so a blocker or corner
// at any height within the area rules them out.
bool NavTileBuilder::OpenGround(const NavBounds& area) const {
    for (auto& blocker : blockers_)
        if (blocker.bounds.OverlapsXZ(area)) return false;
    auto inside = [&](int vertex) {
        float x = vertices_[size_t(vertex) * 3], z = vertices_[size_t(vertex) * 3 + 2];
        return x >= area.min.x && x <= area.max.x && z >= area.min.z && z <= area.max.z;
    };
    for (size_t t = 0; t < triangleBounds_.size(); ++t)
        if (triangleBounds_[t].OverlapsXZ(area))
            for (int k = 0; k < 3; ++k)
                if (inside(triangles_[t * 3 + size_t(k)])) return false;
    return true;
}

// Tiles are squares counted from origin_: with a size of 16 and an origin of 0, tileX 2 covers x
// from 32 to 48.
NavTileData NavTileBuilder::Build(int tileX, int tileZ) const {
    if (bounds_.empty()) return {};
    float size = tileSize();
    NavBounds tile;
    tile.min = {origin_.x + float(tileX) * size, bounds_.min.y, origin_.z + float(tileZ) * size};
    tile.max = {tile.min.x + size, bounds_.max.y, tile.min.z + size};
    rcConfig cfg = TileConfig(settings_, tile);
    // Only an even division keeps the tile's size in the world: 64 cells of 0.25 become 16 of 1.0,
    // both 16 units wide. With 50 cells the tile stays fine.
    if (settings_.tileCells % kCoarse == 0) {
        NavBuildSettings coarse = settings_;
        coarse.cellSize *= float(kCoarse);
        coarse.tileCells /= kCoarse;
        rcConfig open = TileConfig(coarse, tile);
        // Tested with the coarse border, which is wider in the world, so that nothing detailed
        // lies anywhere the coarse field would sample.
        if (OpenGround(AreaOf(open))) cfg = open;
    }
    NavBounds area = AreaOf(cfg);
    NavTileData made;
    // Writes into made.log by reference, so `made` has to be declared first and outlive it.
    BuildContext ctx(made.log);

    RecastPtr<rcHeightfield> field(rcAllocHeightfield());
    if (!field || !rcCreateHeightfield(&ctx, *field, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return made;
    Rasterise(ctx, *field, area, cfg.walkableClimb);
    // This filter can make spans walkable again, so it goes before the two that take them away;
    // run later, it could undo the ledge filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *field);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *field);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *field);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *field, *compact))
        return made;
    // The compact field holds all that the later steps need, so this memory can go early.
    field.reset();
    if (compact->spanCount == 0) return made;
    // Cut the blockers out before eroding, so the holes keep the radius clear too.
    for (auto& blocker : blockers_)
        if (blocker.bounds.OverlapsXZ(area))
            rcMarkConvexPolyArea(&ctx, blocker.footprint.data(), int(blocker.footprint.size() / 3), blocker.minY,
                                 blocker.maxY, RC_NULL_AREA, *compact);
    // Regions are grown from the distance field, which in turn must see the area after erosion, so
    // the order is fixed.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return made;

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        contours->nconts == 0)
        return made;
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) || polys->npolys == 0) return made;
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return made;
    // Detour's standard filter passes a polygon only if it shares a flag bit, so one left at 0
    // could not be walked on.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    PackTile(*polys, *detail, cfg, settings_, tileX, tileZ, made);
    return made;
}

}  // namespace engine
