#pragma once
#include <string>

#include "engine/core/component.h"

// The one on-screen message popup. Its object carries the text label and the
// animation controller whose "SendMessage" trigger brings the line in and out.
class MessageSystem : public engine::Component {
    HF_COMPONENT(MessageSystem)
public:
    // A new message replaces the shown one at once and restarts the animation.
    void SendMessage(std::string message);
    // Tells the player, once, when progress cannot be saved, and when a
    // link could not be opened.
    void Update() override;

    static void RegisterOperations(engine::OperationRegistrar<MessageSystem>& r) {
        r("SendMessage", &MessageSystem::SendMessage);
    }
};
