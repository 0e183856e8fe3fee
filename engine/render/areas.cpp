/*
 * Works out which areas a view sees or a light reaches, so that what lies in the others can be
 * left out. Gather rebuilds the areas first and then the openings between them; every query reads
 * those lists, so indices and bits hold only until the next Gather. Reach starts in the area
 * holding the eye and walks through open portals, narrowing a screen window at each one. Sees then
 * tests a sphere against the windows of the reached areas it touches. Sets of areas are 64-bit
 * masks, with one bit for each index in areas_.
 */
#include "engine/render/areas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace engine {
namespace {
// A view this close to an opening looks through all of it, whichever way
// its corners project.
constexpr float kNearOpening = 0.35f;
// A door whose leaf lies this close to its opening's plane closes it.
constexpr float kShutDistance = 0.1f;
// The start is depth 0, so a path passes at most 12 portals. An area may be entered again by
// another portal, so rings of areas need a bound.
constexpr int kMaxDepth = 12;
// Counted over a whole Reach call, not per path: many short branches use it up as one long path
// would.
constexpr int kMaxSteps = 512;
// The least thickness counted, so flat things still overlap what holds them.
constexpr float kMinExtent = 0.01f;

// Absolute values of the axes add up to the reach of a turned box along each world axis. A cube
// with half size 1 turned 45 degrees about y gets an x extent of 0.707 + 0.707, about 1.41.
Bounds BoundsOfBox(const glm::mat4& world, const glm::vec3& half) {
    glm::vec3 centre(world[3]);
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(world[axis])) * half[axis];
    return {centre - extent, centre + extent};
}

// Negative sides count as zero; otherwise boxes apart on two axes would multiply two negatives
// into a positive volume.
float Volume(const Bounds& b) {
    glm::vec3 size = glm::max(b.max - b.min, glm::vec3(0.0f));
    return size.x * size.y * size.z;
}

// Boxes that lie apart give min above max on some axis, which Volume turns into zero.
Bounds Overlap(const Bounds& a, const Bounds& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

// Touching faces count as held, so two equal boxes hold each other; Settle compares volumes to
// break that tie.
bool Holds(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) && glm::all(glm::greaterThanEqual(outer.max, inner.max));
}

bool Holds(const Bounds& box, const glm::vec3& point) {
    return glm::all(glm::lessThanEqual(box.min, point)) && glm::all(glm::greaterThanEqual(box.max, point));
}

// The part of the view an opening's corners cover, as a window in normalized
// device coordinates; empty (min above max) when it is all behind the eye.
glm::vec4 ProjectedWindow(const glm::mat4& viewProjection, const glm::vec3 (&corners)[4]) {
    // The corners stay in clip space until they are cut, because dividing by a negative w would
    // mirror points behind the eye into the view.
    glm::vec4 clip[4];
    for (int i = 0; i < 4; ++i) clip[i] = viewProjection * glm::vec4(corners[i], 1.0f);
    // Starts inside out, so if no point is added it remains empty.
    glm::vec4 window(1e9f, 1e9f, -1e9f, -1e9f);
    auto add = [&](const glm::vec4& c) {
        glm::vec2 ndc = glm::vec2(c) / c.w;
        window = {std::min(window.x, ndc.x), std::min(window.y, ndc.y), std::max(window.z, ndc.x),
                  std::max(window.w, ndc.y)};
    };
    // The polygon cut by the near plane (z + w >= 0), corner by edge.
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 &a = clip[i], &b = clip[(i + 1) % 4];
        float da = a.z + a.w, db = b.z + b.w;
        if (da >= 0) add(a);
        // The edge crosses the plane, so one end is inside and da - db can't be zero. With da = 1
        // and db = -3 the cut is a quarter of the way from a to b.
        if ((da >= 0) != (db >= 0)) add(a + (b - a) * (da / (da - db)));
    }
    return window;
}

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// A window without width or height is empty too, so an opening seen exactly edge-on lets nothing
// through.
bool Empty(const glm::vec4& window) { return window.x >= window.z || window.y >= window.w; }

bool Inside(const glm::vec4& outer, const glm::vec4& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.z >= inner.z && outer.w >= inner.w;
}

// `any` says whether `bounds` holds a real box yet. The first renderer replaces it and later ones
// widen it; merging with the default box would drag the result to the world origin. An inactive
// object ends its whole branch.
void DoorBounds(const GameObject& object, Bounds& bounds, bool& any) {
    if (!object.activeInHierarchy()) return;
    if (auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->enabled()) {
        Bounds b = WorldBounds(*renderer);
        bounds = any ? Bounds{glm::min(bounds.min, b.min), glm::max(bounds.max, b.max)} : b;
        any = true;
    }
    for (auto& child : object.children()) DoorBounds(*child, bounds, any);
}
}  // namespace

Bounds WorldBounds(const MeshRenderer& renderer) {
    glm::mat4 world = renderer.transform().localToWorldMatrix();
    if (renderer.shape != MeshShape::Mesh || renderer.vertices.empty())
        return BoundsOfBox(world, ShapeScale(renderer.shape, renderer.size) * 0.5f);
    glm::vec3 low(renderer.vertices[0]), high(renderer.vertices[0]);
    for (const glm::vec3& v : renderer.vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    // Vertices need not be centred on the object's origin, so the box is moved to their middle
    // first: x from 0 to 4 becomes centre 2 and half size 2.
    return BoundsOfBox(world * glm::translate(glm::mat4(1.0f), (low + high) * 0.5f), (high - low) * 0.5f);
}

// Portals are only collected during the walk, since one may name an area found later or in another
// scene. Settle links them once all areas have their indices.
void AreaMap::Gather(std::initializer_list<const Scene*> scenes) {
    areas_.clear();
    gathered_.clear();
    portals_.clear();
    for (const Scene* scene : scenes)
        if (scene)
            for (auto& root : scene->roots()) Gather(*root);
    Settle();
}

void AreaMap::Gather(const GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* area = dynamic_cast<const Area*>(component.get()))
            Add(*area);
        else if (auto* portal = dynamic_cast<const Portal*>(component.get()))
            gathered_.push_back(portal);
    }
    for (auto& child : object.children()) Gather(*child);
}

void AreaMap::Add(const Area& area) {
    if (int(areas_.size()) >= kMaxAreas) {
        if (!warnedTooMany_)
            Log::Error("More than " + std::to_string(kMaxAreas) + " areas are shown; " + area.gameObject().path() +
                       " and those after it are drawn wherever they are");
        // Gather doesn't reset this, so a map logs the excess once and not on every gathering.
        warnedTooMany_ = true;
        return;
    }
    // The centre is in the object's frame, so it is applied before the object's own turn and
    // scale.
    glm::mat4 world = area.transform().localToWorldMatrix() * glm::translate(glm::mat4(1.0f), area.centre);
    Bounds box = BoundsOfBox(world, glm::abs(area.size) * 0.5f);
    areas_.push_back({&area, box, Volume(box)});
}

int AreaMap::IndexOf(const Area& area) const {
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i].area == &area) return int(i);
    return -1;
}

// Needs the full list of areas, as it compares each box with all others before it links the
// portals.
void AreaMap::Settle() {
    // An area owns what the areas it directly holds leave of its box.
    for (std::size_t i = 0; i < areas_.size(); ++i)
        for (std::size_t j = 0; j < areas_.size(); ++j) {
            // The held box must be strictly smaller, or equal boxes would each own nothing.
            if (i == j || !Holds(areas_[i].box, areas_[j].box) || areas_[j].volume >= areas_[i].volume) continue;
            bool direct = true;
            // Looks for a box k between the two. If the outdoors holds a house and the house holds
            // a room, the outdoors records only the house; recording the room as well would make
            // AreasOf subtract its space twice.
            for (std::size_t k = 0; k < areas_.size() && direct; ++k)
                direct = k == i || k == j || !Holds(areas_[k].box, areas_[j].box) ||
                         !Holds(areas_[i].box, areas_[k].box) || areas_[k].volume >= areas_[i].volume;
            if (direct) areas_[i].inner |= std::uint64_t(1) << j;
        }
    for (const Portal* portal : gathered_) {
        int from = portal->from ? IndexOf(*portal->from) : -1, to = portal->to ? IndexOf(*portal->to) : -1;
        if (from < 0 || to < 0 || from == to) continue;  // leads to an area not shown
        const Transform& at = portal->transform();
        Opening opening{portal, from, to, {}, at.position(), glm::normalize(at.forward()), portal->size * 0.5f, false};
        // The corners go round the rectangle in order, because ProjectedWindow cuts the edges
        // between neighbours.
        const glm::vec2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) opening.corners[i] = at.TransformPoint(glm::vec3(corner[i] * opening.half, 0.0f));
        // Must follow the setting of `half`, which Shut reads. The answer stays as it is until the
        // next Gather, even if a door moves.
        opening.shut = Shut(opening);
        portals_.push_back(opening);
    }
}

// One closed door is enough to shut the opening; null doors and doors that draw nothing are passed
// over.
bool AreaMap::Shut(const Opening& opening) const {
    for (const GameObject* door : opening.portal->doors) {
        if (!door) continue;
        Bounds leaf;
        bool any = false;
        DoorBounds(*door, leaf, any);
        if (!any) continue;
        // The middle of what is drawn is tested, not the door object's origin, which may sit at a
        // hinge. A leaf 1 wide swung 90 degrees about its edge has its middle 0.5 from the plane,
        // well over kShutDistance, so it counts as open.
        glm::vec3 local = opening.portal->transform().InverseTransformPoint(leaf.centre());
        bool inOpening = std::abs(local.x) <= opening.half.x && std::abs(local.y) <= opening.half.y;
        if (inOpening && std::abs(local.z) <= kShutDistance) return true;
    }
    return false;
}

// The smallest box wins, which picks a room over the outdoors round it; between equal volumes the
// lower index wins.
int AreaMap::AreaAt(const glm::vec3& point) const {
    int best = -1;
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (Holds(areas_[i].box, point) && (best < 0 || areas_[i].volume < areas_[std::size_t(best)].volume))
            best = int(i);
    return best;
}

std::uint64_t AreaMap::AreasOf(const Bounds& bounds) const {
    Bounds b = bounds;
    // Sides thinner than kMinExtent grow evenly to it: 0.004 gains 0.003 on either side. A flat
    // quad would otherwise have no volume and touch no area.
    glm::vec3 grow = glm::max(glm::vec3(kMinExtent) - (b.max - b.min), glm::vec3(0.0f)) * 0.5f;
    b.min -= grow;
    b.max += grow;
    // Contact below a ten-thousandth of the volume is ignored, so touching faces and rounding left
    // by the subtraction don't count.
    float least = Volume(b) * 1e-4f;
    std::uint64_t found = 0;
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        const AreaBox& area = areas_[i];
        float own = Volume(Overlap(b, area.box));
        if (own <= least) continue;
        // Visits the set bits from the lowest up, clearing one each turn. An object of volume 2
        // wholly inside a house leaves the outdoors 2 - 2 = 0, so the outdoors is not reported.
        for (std::uint64_t inner = area.inner; inner; inner &= inner - 1)
            own -= Volume(Overlap(b, areas_[std::size_t(std::countr_zero(inner))].box));
        if (own > least) found |= std::uint64_t(1) << i;
    }
    return found;
}

AreaReach AreaMap::Reach(const glm::mat4& viewProjection, const glm::vec3& eye) const {
    AreaReach reach;
    int start = AreaAt(eye);
    if (start < 0) return reach;
    reach.everything = false;
    // Areas not reached keep an inside-out window.
    reach.windows.assign(areas_.size(), glm::vec4(1, 1, -1, -1));
    int steps = 0;
    // The walk begins with the full view, and -1 matches no portal index, so every open portal of
    // the first area may be tried.
    Walk(start, glm::vec4(-1, -1, 1, 1), -1, 0, viewProjection, eye, reach, steps);
    return reach;
}

// Walls stop the light: it shines into its own area and, through the open
// portals of that area within its reach, into the areas next door. It goes
// no farther, so it never winds through a house from opening to opening.
std::uint64_t AreaMap::AreasLitFrom(const glm::vec3& at, float range) const {
    int start = AreaAt(at);
    if (start < 0) return ~std::uint64_t(0);
    std::uint64_t lit = std::uint64_t(1) << start;
    for (const Opening& opening : portals_) {
        if (opening.shut || (opening.from != start && opening.to != start)) continue;
        // The opening is taken as a circle round its centre. With half size (0.5, 1) that adds
        // about 1.12, so a light of range 5 counts up to 6.12 away.
        if (glm::length(opening.centre - at) > range + glm::length(opening.half)) continue;
        lit |= std::uint64_t(1) << (opening.from == start ? opening.to : opening.from);
    }
    return lit;
}

// The part of `window` an opening lets the view through.
glm::vec4 AreaMap::Through(const Opening& opening, const glm::vec4& window, const glm::mat4& viewProjection,
                           const glm::vec3& eye) {
    // Splits the eye's offset into its distance from the plane and its place within it. An eye at
    // the opening, on either side, keeps the whole window, since nearby corners may fall behind it
    // and project badly.
    glm::vec3 local = eye - opening.centre;
    float off = glm::dot(local, opening.normal);
    glm::vec3 along = local - off * opening.normal;
    const Transform& at = opening.portal->transform();
    glm::vec2 inPlane(glm::dot(along, glm::normalize(at.right())), glm::dot(along, glm::normalize(at.up())));
    bool atOpening =
        std::abs(off) < kNearOpening && glm::all(glm::lessThan(glm::abs(inPlane), opening.half + kNearOpening));
    return atOpening ? window : Intersect(window, ProjectedWindow(viewProjection, opening.corners));
}

void AreaMap::Walk(int area, glm::vec4 window, int cameFrom, int depth, const glm::mat4& viewProjection,
                   const glm::vec3& eye, AreaReach& reach, int& steps) const {
    auto bit = std::uint64_t(1) << area;
    // The windows were sized before the walk, so this reference stays valid through the recursion.
    glm::vec4& seen = reach.windows[std::size_t(area)];
    if ((reach.areas & bit) && Inside(seen, window)) return;  // seen this way already
    // Two ways into an area merge into the one rectangle round both, gap included, so this can let
    // too much be drawn but not too little. The walk itself goes on with the narrower `window`.
    seen = (reach.areas & bit) ? glm::vec4(std::min(seen.x, window.x), std::min(seen.y, window.y),
                                           std::max(seen.z, window.z), std::max(seen.w, window.w))
                               : window;
    // Marked before the depth test, so the last area on a path of full length still counts as
    // reached.
    reach.areas |= bit;
    if (depth >= kMaxDepth) return;
    for (std::size_t i = 0; i < portals_.size(); ++i) {
        const Opening& p = portals_[i];
        if (int(i) == cameFrom || p.shut || (p.from != area && p.to != area)) continue;
        // The count is shared, so once it runs out the callers also stop at their next usable
        // portal.
        if (++steps > kMaxSteps) return;
        glm::vec4 through = Through(p, window, viewProjection, eye);
        if (Empty(through)) continue;
        ++reach.portalsPassed;
        Walk(p.from == area ? p.to : p.from, through, int(i), depth + 1, viewProjection, eye, reach, steps);
    }
}

bool AreaMap::Sees(const AreaReach& reach, const glm::mat4& viewProjection, std::uint64_t areas,
                   const glm::vec3& centre, float radius) {
    // Bounds that touch no area have no window to be tested against, so they count as seen.
    if (reach.everything || areas == 0) return true;
    for (std::uint64_t left = areas & reach.areas; left; left &= left - 1)
        if (SphereInView(viewProjection, centre, radius, reach.windows[std::size_t(std::countr_zero(left))]))
            return true;
    return false;
}

bool SphereInView(const glm::mat4& viewProjection, const glm::vec3& centre, float radius, const glm::vec4& window) {
    glm::mat4 rows = glm::transpose(viewProjection);
    // A point is inside when its clip x is at least window.x times its clip w, and likewise for
    // the other sides; each plane is that inequality written with the matrix rows. The transpose
    // is needed because glm indexes columns.
    const glm::vec4 planes[6] = {rows[0] - window.x * rows[3],
                                 window.z * rows[3] - rows[0],
                                 rows[1] - window.y * rows[3],
                                 window.w * rows[3] - rows[1],
                                 rows[3] + rows[2],
                                 rows[3] - rows[2]};
    for (const glm::vec4& plane : planes) {
        float length = glm::length(glm::vec3(plane));
        // The planes aren't normalized, so the radius is scaled instead: with a plane of length 2,
        // a sphere of radius 1 is rejected below -2. A sphere just outside a corner may still
        // pass.
        if (length > 0 && glm::dot(glm::vec3(plane), centre) + plane.w < -radius * length) return false;
    }
    return true;
}

// The sphere goes round the whole world box, with half its diagonal as radius.
bool AreaMap::Sees(const AreaReach& reach, const glm::mat4& viewProjection, const MeshRenderer& renderer) const {
    Bounds bounds = WorldBounds(renderer);
    return Sees(reach, viewProjection, AreasOf(bounds), bounds.centre(), glm::length(bounds.max - bounds.min) * 0.5f);
}

}  // namespace engine
