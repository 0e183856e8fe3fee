#include "interaction/held_view.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace {
// In the camera's frame: right, down and ahead, inside the torch's cone.
constexpr glm::vec3 kAt{0.21f, -0.16f, 0.5f};
constexpr float kLargestSide = 0.13f;  // metres the copy's largest side fills

void CopyRenderer(const engine::GameObject& from, engine::GameObject& to) {
    const auto* look = from.GetComponent<engine::MeshRenderer>();
    if (!look) return;
    auto* drawn = to.AddComponent<engine::MeshRenderer>();
    drawn->shape = look->shape;
    drawn->size = look->size;
    drawn->material = look->material;
    drawn->vertices = look->vertices;
    drawn->indices = look->indices;
    drawn->model = look->model;
    drawn->part = look->part;
}

// Copies the look of `from`'s children under `to`, each in its place.
void CopyLook(const engine::GameObject& from, engine::GameObject& to) {
    for (const auto& child : from.children()) {
        if (!child->activeSelf()) continue;
        engine::GameObject* copy = to.scene()->CreateObject(child->name, &to);
        copy->layer = engine::Layers::InHand;
        engine::Transform& place = copy->transform();
        place.localPosition = child->transform().localPosition;
        place.localRotation = child->transform().localRotation;
        place.localScale = child->transform().localScale;
        CopyRenderer(*child, *copy);
        CopyLook(*child, *copy);
    }
}

// The object's size as its first box collider gives it, else a small box.
glm::vec3 Bulk(const engine::GameObject& held) {
    const auto* box = held.GetComponent<engine::BoxCollider>();
    return box ? box->size : glm::vec3(kLargestSide);
}
}  // namespace

void HeldView::Show(engine::GameObject* held, engine::GameObject* eye) {
    if (held == shown_.get() && (view_ || !held)) return;
    if (engine::GameObject* old = view_.get()) engine::Destroy(old);
    view_ = {};
    shown_ = held ? held->ref() : engine::ObjectRef{};
    if (!held || !eye || !eye->scene()) return;
    engine::GameObject* view = eye->scene()->CreateObject("HeldView", eye);
    view->layer = engine::Layers::InHand;
    const glm::vec3 bulk = Bulk(*held);
    const float largest = std::max({bulk.x, bulk.y, bulk.z, 1e-3f});
    view->transform().localPosition = kAt;
    view->transform().localScale = glm::vec3(kLargestSide / largest);
    CopyRenderer(*held, *view);  // a box drawn on the object itself
    CopyLook(*held, *view);
    view_ = view->ref();
}
