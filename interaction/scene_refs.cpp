/*
 * Builds and logs the error lines for editor references and components that are missing, and wraps
 * the calls that depend on them. The free functions log on every failure, while ReportOnce passes
 * its lines through an ErrorOnce together with a key.
 */
#include "interaction/scene_refs.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "game/flow_helpers.h"

namespace interaction {

namespace {
// Gives, for example, DoorController on "House/Door", so a log line leads to the object in the
// scene.
std::string Where(const engine::Component& owner) {
    return std::string(owner.typeName()) + " on \"" + owner.gameObject().path() + "\"";
}

std::string Unassigned(const engine::Component& owner, std::string_view field) {
    return Where(owner) + ": " + std::string(field) + " has not been assigned in the inspector !";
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
    if (!target) engine::Log::Error(Unassigned(owner, field));
    flow::SetShown(target, active);
}

bool ReportOnce::Assigned(const engine::Component& owner, const void* reference, std::string_view field) {
    if (reference) return true;
    // The key is the field name without the owner, so one ReportOnce suits one component rather
    // than several with equal field names.
    errors_.Report(field, Unassigned(owner, field));
    return false;
}

void ReportError(const engine::Component& owner, const std::string& text) {
    engine::Log::Error(Where(owner) + ": " + text);
}

void ReportOnce::Error(const engine::Component& owner, const std::string& text) {
    // The bare text is the key, so a text that contains a changing value counts as a new one
    // whenever that value differs.
    errors_.Report(text, Where(owner) + ": " + text);
}

void ReportMissingComponent(const engine::Component& owner, std::string_view field, std::string_view componentType) {
    engine::Log::Error(Where(owner) + ": " + std::string(field) + " has no " + std::string(componentType) +
                       " assigned in the inspector !");
}

}  // namespace interaction
