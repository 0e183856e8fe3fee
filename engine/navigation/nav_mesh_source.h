#pragma once
#include <array>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/navigation/nav_geometry.h"

namespace engine {

enum class NavMeshSourceMode { Walkable, Blocking };
constexpr auto EnumEntries(NavMeshSourceMode) {
    return std::array{std::pair{NavMeshSourceMode::Walkable, "Walkable"},
                      std::pair{NavMeshSourceMode::Blocking, "Blocking"}};
}

// Marks its object's colliders as ground to walk on or as something in the
// way (walls, furniture) that cuts a hole in the ground. While it is active
// and enabled its object's enabled solid colliders, as they stand when the
// mesh is built, are part of the navigation mesh. Walkable meshes give their
// triangles; every other shape, and every blocker, counts as its box.
class NavMeshSource : public Component {
    HF_COMPONENT(NavMeshSource)
public:
    bool takesFrameCalls() const override { return false; }
    NavMeshSourceMode mode = NavMeshSourceMode::Walkable;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override { f("mode", mode); }

    // What its colliders cover in the world; empty without any.
    NavBounds bounds() const;
    void AddTo(NavGeometry& geometry) const;
};

}  // namespace engine
