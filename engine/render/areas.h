#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

class GameObject;
class MeshRenderer;
class Scene;

// A part of the world the renderer draws as one: a room, a hall, the
// outdoors. Its space is a box of `size` round `centre`, in its object's
// frame; an area whose box holds other areas' boxes (the outdoors round a
// house) owns only what they leave.
class Area : public Component {
    HF_COMPONENT(Area)
public:
    bool takesFrameCalls() const override { return false; }
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};

    void Reflect(Fields& f) override {
        f("centre", centre);
        f("size", size);
    }
};

// An opening between two areas (a doorway, a window) that one can be seen
// from the other through: a rectangle of `size` in its object's x-y plane.
// It is shut while any of its `doors` stands active and closed in it.
class Portal : public Component {
    HF_COMPONENT(Portal)
public:
    bool takesFrameCalls() const override { return false; }
    glm::vec2 size{1.0f};
    Area* from = nullptr;
    Area* to = nullptr;
    std::vector<GameObject*> doors;

    void Reflect(Fields& f) override {
        f("size", size);
        f("from", from);
        f("to", to);
        f("doors", doors);
    }
};

struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
    glm::vec3 centre() const { return (min + max) * 0.5f; }
};

// What a renderer covers in the world, from its shape or triangles.
Bounds WorldBounds(const MeshRenderer& renderer);

// Whether a sphere is at least partly inside the space a view-projection
// matrix sees, or the part of it seen through `window` (normalized device
// coordinates: min x, min y, max x, max y).
bool SphereInView(const glm::mat4& viewProjection, const glm::vec3& centre, float radius,
                  const glm::vec4& window = glm::vec4(-1, -1, 1, 1));

// The areas seen through the portals from one view: each area reached and
// the part of the view (a rectangle in normalized device coordinates) it is
// seen through.
struct AreaReach {
    bool everything = true;  // the view is in no area: nothing is left out
    std::uint64_t areas = 0;
    std::vector<glm::vec4> windows;  // per area: min x, min y, max x, max y
    int portalsPassed = 0;
};

// The areas and portals of the scenes being drawn, gathered each frame, and
// the queries the renderer culls with. Objects in no area are always drawn.
class AreaMap {
public:
    static constexpr int kMaxAreas = 64;

    // The areas and portals active in the scenes (null ones skipped), and
    // which portals their doors shut now.
    void Gather(std::initializer_list<const Scene*> scenes);

    int areaCount() const { return int(areas_.size()); }
    int portalCount() const { return int(portals_.size()); }
    // The index of an area gathered, -1 when it was not.
    int IndexOf(const Area& area) const;
    // The innermost area holding the point; -1 when none does.
    int AreaAt(const glm::vec3& point) const;
    // The areas whose own space the bounds reach into, as bits by index.
    std::uint64_t AreasOf(const Bounds& bounds) const;
    bool PortalShut(int portal) const { return portals_[std::size_t(portal)].shut; }

    // The areas a view from `eye` sees through open portals, each through the
    // narrowed window it is seen by.
    AreaReach Reach(const glm::mat4& viewProjection, const glm::vec3& eye) const;
    // The areas a light at `at` shines into: its own and those next door
    // through its open portals within `range`; every bit when it is in no
    // area.
    std::uint64_t AreasLitFrom(const glm::vec3& at, float range) const;
    // Whether something in `areas` within a sphere is seen in the reach.
    static bool Sees(const AreaReach& reach, const glm::mat4& viewProjection, std::uint64_t areas,
                     const glm::vec3& centre, float radius);
    // Whether a renderer, where it stands now, is seen in the reach.
    bool Sees(const AreaReach& reach, const glm::mat4& viewProjection, const MeshRenderer& renderer) const;

private:
    struct AreaBox {
        const Area* area;
        Bounds box;
        float volume;
        std::uint64_t inner = 0;  // areas whose boxes this one holds
    };
    struct Opening {
        const Portal* portal;
        int from, to;
        glm::vec3 corners[4];
        glm::vec3 centre, normal;
        glm::vec2 half;
        bool shut;
    };
    void Gather(const GameObject& object);
    void Add(const Area& area);
    void Settle();
    static glm::vec4 Through(const Opening& opening, const glm::vec4& window, const glm::mat4& viewProjection,
                             const glm::vec3& eye);
    void Walk(int area, glm::vec4 window, int cameFrom, int depth, const glm::mat4& viewProjection,
              const glm::vec3& eye, AreaReach& reach, int& steps) const;
    bool Shut(const Opening& opening) const;

    std::vector<AreaBox> areas_;
    std::vector<const Portal*> gathered_;
    std::vector<Opening> portals_;
    bool warnedTooMany_ = false;
};

}  // namespace engine
