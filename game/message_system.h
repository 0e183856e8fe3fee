#pragma once
#include <string>

#include "ads/popup.h"

// The one on-screen message popup. Its object carries the text label and the
// animation controller whose "SendMessage" trigger brings the line in and out.
// The ad kit tells the player things through it too.
class MessageSystem : public Vendrelis::Popup {
    HF_COMPONENT(MessageSystem)
public:
    // A new message replaces the shown one at once and restarts the animation.
    void SendMessage(std::string message);
    // Tells the player, once, when progress cannot be saved, and when a
    // link could not be opened.
    void Update() override;
    void Tell(const std::string& message) override { SendMessage(message); }

    static void RegisterOperations(engine::OperationRegistrar<MessageSystem>& r) {
        r("SendMessage", &MessageSystem::SendMessage);
    }
};
