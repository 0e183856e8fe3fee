/*
 * Shows one line of text to the player by filling the label on its own object and firing the
 * animator's trigger. Messages come in through SendMessage, directly or by way of Tell, and Update
 * polls the save system and the application for failures worth telling.
 */
#include "game/message_system.h"

#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "persistence/save_load.h"

void MessageSystem::SendMessage(std::string message) {
    // Label and animator are handled apart: if one is missing, that is logged and the other still
    // does its part.
    if (auto* label = GetComponent<engine::Text>())
        label->text = message;
    else
        engine::Log::Error("MessageSystem on " + gameObject().path() + " has no Text label to show \"" + message +
                           "\"");
    if (auto* animator = GetComponent<engine::Animator>())
        animator->SetTrigger("SendMessage");
    else
        engine::Log::Error("MessageSystem on " + gameObject().path() + " has no Animator for \"SendMessage\"");
}

void MessageSystem::Update() {
    // An empty result means there is nothing to tell this frame, so the shown line stays.
    if (auto notice = SaveLoad::TakeUnsavedNotice()) SendMessage(*notice);
    if (auto link = engine::Application::TakeLinkFailure()) SendMessage("This link could not be opened: " + *link);
}
