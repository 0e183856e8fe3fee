#pragma once
#include <array>
#include <glm/glm.hpp>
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

// Marks an object's box, in its own space, as ground to walk on or as
// something in the way (walls, furniture) that cuts a hole in the ground.
// While it is active and enabled it is part of the navigation mesh.
class NavMeshSource : public Component {
    HF_COMPONENT(NavMeshSource)
public:
    NavMeshSourceMode mode = NavMeshSourceMode::Walkable;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override {
        f("mode", mode);
        f("size", size);
        f("center", center);
    }

    NavBox worldBox() const;
    void AddTo(NavGeometry& geometry) const;
};

}  // namespace engine
