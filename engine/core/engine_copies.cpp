/*
 * Copies an object tree at run time in two passes. CloneTree builds the objects and components and
 * records which copy belongs to which original; Instantiate then writes each original's fields
 * through Reflect into JSON and reads them into its copy. A field may refer to an object anywhere
 * in the tree, so the copies must all exist before references are read. Only then is the tree
 * linked into a scene and its lifecycle started.
 */
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Writes the original's references as stand-ins for objects of the copied
// tree, and reads them back as the copies.
class CopyContext : public FieldContext {
public:
    CopyContext(Scene& scene, std::unordered_map<const GameObject*, GameObject*>& copies)
        : scene_(scene), copies_(copies) {}
    GameObject* ResolveObject(std::string_view path) override {
        // The digits after the six-character prefix are the copy's address: an object at 4096 is
        // written as "#copy:4096" and read back as that pointer. Such a path is good only in this
        // process and while the copy lives.
        if (path.starts_with("#copy:")) return reinterpret_cast<GameObject*>(std::stoull(std::string(path.substr(6))));
        return scene_.FindByPath(path);
    }
    std::string PathOf(const GameObject* o) override {
        auto it = copies_.find(o);
        if (it != copies_.end()) return "#copy:" + std::to_string(reinterpret_cast<std::uintptr_t>(it->second));
        // Objects outside the copied tree keep their ordinary path, which is looked up in the
        // scene the copy goes into.
        return o->path();
    }
    void Error(const std::string& field, const std::string& message) override {
        Log::Error("Copy of \"" + field + "\": " + message);
    }

private:
    Scene& scene_;
    std::unordered_map<const GameObject*, GameObject*>& copies_;
};

}  // namespace

std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original, const ComponentRegistry& registry,
                                              std::unordered_map<const GameObject*, GameObject*>& copies,
                                              std::vector<std::pair<Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->SetActive(original.activeSelf());
    copy->transform().localPosition = original.transform().localPosition;
    copy->transform().localRotation = original.transform().localRotation;
    copy->transform().localScale = original.transform().localScale;
    copies[&original] = copy.get();
    for (auto& c : original.components()) {
        auto made = registry.Create(c->typeName());
        if (!made) {
            Log::Error("Cannot copy " + std::string(c->typeName()) + " of \"" + original.path() +
                       "\": the type is not registered");
            continue;
        }
        // Set before AddComponent, while there is no owner, so this stores the flag and runs no
        // hook.
        made->SetEnabled(c->enabled());
        pairs.emplace_back(c.get(), copy->AddComponent(std::move(made)));
    }
    for (auto& child : original.children()) {
        auto childCopy = CloneTree(*child, registry, copies, pairs);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

// The copy's root is active even when the template is kept inactive.
GameObject* Engine::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    std::unordered_map<const GameObject*, GameObject*> copies;
    std::vector<std::pair<Component*, Component*>> pairs;
    auto copy = CloneTree(original, registry_, copies, pairs);
    // Without a parent the copy joins the open scene, even if the original lives in the persistent
    // one.
    Scene& target = parent ? *parent->scene_ : *scene_;
    CopyContext context(target, copies);
    for (auto [from, to] : pairs) {
        nlohmann::json node = nlohmann::json::object();
        Fields writer(Fields::Mode::Write, node, context);
        from->Reflect(writer);
        Fields reader(Fields::Mode::Read, node, context);
        to->Reflect(reader);
    }
    copy->name = original.name + "(Clone)";
    copy->activeSelf_ = true;
    GameObject* made = copy.get();
    if (parent) {
        made->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        target.Adopt(std::move(copy), target.roots_.size());
    }
    made->AttachTo(&target);
    // Placed after the parent is linked and before ObjectAdded, so Awake and OnEnable already see
    // the final position. In a scene that is not live, ObjectAdded is not called here.
    made->transform().SetPositionAndRotation(position, rotation);
    if (target.live_) ObjectAdded(*made);
    return made;
}

}  // namespace engine
