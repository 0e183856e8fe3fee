#include "interaction/scene_refs.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"

namespace interaction {

namespace {
std::string Where(const engine::Component& owner) {
    return std::string(owner.typeName()) + " on \"" + owner.gameObject().path() + "\"";
}
}  // namespace

void FireTrigger(engine::Component& owner, std::string_view trigger) {
    auto* animator = owner.GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Error(Where(owner) + " has no Animator to fire \"" + std::string(trigger) + "\"");
        return;
    }
    animator->SetTrigger(trigger);
}

void SetActiveIfAssigned(engine::Component& owner, engine::GameObject* target, std::string_view field, bool active) {
    if (!target) {
        engine::Log::Error(Where(owner) + ": " + std::string(field) + " has not been assigned in the inspector !");
        return;
    }
    target->SetActive(active);
}

void ReportMissingComponent(const engine::Component& owner, std::string_view field, std::string_view componentType) {
    engine::Log::Error(Where(owner) + ": " + std::string(field) + " has no " + std::string(componentType) +
                       " assigned in the inspector !");
}

}  // namespace interaction
