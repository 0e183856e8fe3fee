/*
 * Turns keys, pad buttons and playing sounds into changes on the HUD, polled anew each frame.
 * DesktopControls looks first at the topmost modal panel to decide which presses count, then
 * passes candidate buttons to PressFirst, which goes through the event system as a tap would.
 * Captions matches its clips against the mixer and shows or hides one label.
 */
#include "game/desktop_controls.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/settings.h"

namespace {
using engine::Input;
using engine::PadButton;
}  // namespace

// Null entries are skipped, and the search stops at the first button that accepts the press, so
// one key press never sets off two of them. False means that none could be pressed.
bool DesktopControls::PressFirst(std::initializer_list<engine::GameObject*> buttons) {
    auto& events = engine::Engine::current().GetSystem<engine::EventSystem>();
    for (engine::GameObject* button : buttons)
        if (button && events.PressAsTapped(*button)) return true;
    return false;
}

void DesktopControls::Update() {
    engine::GameObject* top = engine::TopModal(engine::Engine::current());
    const bool pause = Input::padPressed(PadButton::Start) || Input::keyPressed('p');
    // Under the pause menu only resuming is possible, and the return keeps the same press from
    // reaching PauseButton below and pausing again.
    if (top && top == PauseMenu) {
        if (pause || Input::TakeBack()) PressFirst({ResumeButton});
        return;
    }
    // Returning before TakeBack is called leaves the back key to the open panel.
    if (top) return;  // a panel's own buttons take the pad then
    if (Input::padPressed(PadButton::South)) PressFirst({ActionButton, PickButton, DropButton});
    if (Input::keyPressed('e')) PressFirst({ActionButton, PickButton});
    if (Input::keyPressed('q')) PressFirst({DropButton});
    if (Input::keyPressed('h')) PressFirst({HintButton});
    if (Input::keyPressed('i')) PressFirst({CluesButton});
    if (pause || Input::TakeBack()) PressFirst({PauseButton});
}

void DesktopControls::Reflect(engine::Fields& f) {
    f("ActionButton", ActionButton);
    f("PickButton", PickButton);
    f("DropButton", DropButton);
    f("PauseButton", PauseButton);
    f("HintButton", HintButton);
    f("CluesButton", CluesButton);
    f("PauseMenu", PauseMenu);
    f("ResumeButton", ResumeButton);
}

void Captions::Awake() {
    if (Clips.size() != Texts.size())
        engine::Log::Error("Captions on \"" + gameObject().path() + "\" pair " + std::to_string(Clips.size()) +
                           " clips with " + std::to_string(Texts.size()) + " texts; the unpaired ones are never shown");
    GameSettings::ApplyVolumes();  // a scene with captions is one the player hears
}

void Captions::Update() {
    if (!Label) return;
    // Stays null when captions are off or no clip plays, which hides the label below.
    const std::string* shown = nullptr;
    if (GameSettings::Current().captions) {
        auto& mixer = engine::AudioSystem::Current();
        for (size_t i = 0; i < Clips.size() && i < Texts.size() && !shown; ++i)
            if (mixer.IsPlayingClip(Clips[i])) shown = &Texts[i];
    }
    if (shown) Label->text = *shown;
    // SetActive is called only on a change, after the new text is in place.
    if (Label->gameObject().activeSelf() != bool(shown)) Label->gameObject().SetActive(bool(shown));
}

void Captions::Reflect(engine::Fields& f) {
    f("Clips", Clips);
    f("Texts", Texts);
    f("Label", Label);
}
