/*
 * Edits the game settings from a panel, and lets a gamepad move through the widgets on screen. The
 * panel's setters and toggles all go through one helper, which edits a copy of the current
 * settings and hands it back to GameSettings; the toggles then redraw the panel from what is
 * stored. PadMenuFocus works apart from the panel and keeps its place in the EventSystem's focused
 * object. On a pad press it gathers the reachable widgets afresh, finds its place among them, and
 * then moves on, shifts a slider or presses.
 */
#include "frontend/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/settings.h"

namespace {
// The edit gets a full copy of the settings, so fields it does not name keep their current values
// when the whole set is handed back.
void Change(const std::function<void(GameSettings&)>& edit) {
    GameSettings changed = GameSettings::Current();
    edit(changed);
    GameSettings::Change(changed);
}

void ShowSwitch(engine::Text* text, const char* name, bool on) {
    if (text) text->text = std::string(name) + (on ? ": on" : ": off");
}

// Set without notifying, so that showing a stored value does not count as the player moving the
// slider and store it again.
void ShowValue(engine::Slider* slider, float v) {
    if (slider) slider->SetValueWithoutNotify(v);
}
}  // namespace

// A count, not a flag, so panels may overlap: with two showing, closing one leaves 1 and anyOpen
// stays true. It holds as long as each OnEnable is matched by one OnDisable.
void SettingsPanel::OnEnable() {
    ++openCount_;
    Show();
}

void SettingsPanel::OnDisable() { --openCount_; }

void SettingsPanel::Show() {
    const GameSettings& s = GameSettings::Current();
    ShowValue(MasterVolume, s.masterVolume);
    ShowValue(MusicVolume, s.musicVolume);
    ShowValue(LookSensitivity, s.lookSensitivity);
    ShowValue(RenderScale, s.renderScale);
    ShowSwitch(InvertLookText, "Invert look", s.invertLook);
    ShowSwitch(FullScreenText, "Full screen", s.fullScreen);
    ShowSwitch(CaptionsText, "Captions", s.captions);
    ShowSwitch(FullDetailText, "Full detail", s.fullDetail);
}

// F11 may change the full-screen setting while the panel shows, and the
// start measurement the detail.
void SettingsPanel::Update() {
    if (engine::Input::TakeBack()) {
        // The labels need no refresh after this, as OnEnable redraws them all when the panel opens
        // again.
        Close();
        return;
    }
    ShowSwitch(FullScreenText, "Full screen", GameSettings::Current().fullScreen);
    ShowSwitch(FullDetailText, "Full detail", GameSettings::Current().fullDetail);
}

void SettingsPanel::SetMasterVolume(float v) {
    Change([v](GameSettings& s) { s.masterVolume = v; });
}
void SettingsPanel::SetMusicVolume(float v) {
    Change([v](GameSettings& s) { s.musicVolume = v; });
}
void SettingsPanel::SetLookSensitivity(float v) {
    Change([v](GameSettings& s) { s.lookSensitivity = v; });
}
// A scale chosen by hand is no longer a measured one, so the value and its mark change in the same
// edit.
void SettingsPanel::SetRenderScale(float v) {
    Change([v](GameSettings& s) {
        s.renderScale = v;
        s.renderScaleMeasured = false;
    });
}

// A slider already stands where it was dragged, but a switch's label changes only when Show writes
// it again from the stored setting. The other toggles do the same.
void SettingsPanel::ToggleInvertLook() {
    Change([](GameSettings& s) { s.invertLook = !s.invertLook; });
    Show();
}

void SettingsPanel::ToggleFullScreen() {
    Change([](GameSettings& s) { s.fullScreen = !s.fullScreen; });
    Show();
}

void SettingsPanel::ToggleCaptions() {
    Change([](GameSettings& s) { s.captions = !s.captions; });
    Show();
}

void SettingsPanel::ToggleFullDetail() {
    Change([](GameSettings& s) {
        s.fullDetail = !s.fullDetail;
        s.detailMeasured = false;
    });
    Show();
}

void SettingsPanel::Close() { gameObject().SetActive(false); }

void SettingsPanel::Reflect(engine::Fields& f) {
    f("MasterVolume", MasterVolume);
    f("MusicVolume", MusicVolume);
    f("LookSensitivity", LookSensitivity);
    f("RenderScale", RenderScale);
    f("InvertLookText", InvertLookText);
    f("FullScreenText", FullScreenText);
    f("CaptionsText", CaptionsText);
    f("FullDetailText", FullDetailText);
}

void SettingsPanel::RegisterOperations(engine::OperationRegistrar<SettingsPanel>& r) {
    r("SetMasterVolume", &SettingsPanel::SetMasterVolume);
    r("SetMusicVolume", &SettingsPanel::SetMusicVolume);
    r("SetLookSensitivity", &SettingsPanel::SetLookSensitivity);
    r("SetRenderScale", &SettingsPanel::SetRenderScale);
    r("ToggleInvertLook", &SettingsPanel::ToggleInvertLook);
    r("ToggleFullScreen", &SettingsPanel::ToggleFullScreen);
    r("ToggleCaptions", &SettingsPanel::ToggleCaptions);
    r("ToggleFullDetail", &SettingsPanel::ToggleFullDetail);
    r("Close", &SettingsPanel::Close);
}

namespace {
using engine::Input;
using engine::PadButton;
constexpr float kSliderStep = 0.1f;  // of a slider's range per press
constexpr float kSameRow = 24.0f;    // pixels two centres may differ by and share a row

// The walk starts at the object itself, so the scope counts as within itself. Past the root the
// parent is null and the answer is false.
bool Within(const engine::GameObject& object, const engine::GameObject* scope) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == scope) return true;
    return false;
}

struct Candidate {
    engine::GameObject* object;
    glm::vec2 centre;
};

// What a tap could reach, in reading order.
std::vector<Candidate> Reachable(engine::Engine& engine, const engine::GameObject* scope) {
    auto& events = engine.GetSystem<engine::EventSystem>();
    std::vector<Candidate> found;
    auto consider = [&](engine::Selectable* widget) {
        engine::GameObject& object = widget->gameObject();
        // Without a scope the parent walk is skipped and the whole screen takes part.
        if (!widget->IsInteractable() || (scope && !Within(object, scope)) || !events.TapReaches(object)) return;
        auto rect = engine::LayoutRect(object, events.screenSize);
        found.push_back({&object, (rect->min + rect->max) * 0.5f});
    };
    // Widgets of the persistent scene can be on screen beside those of the active one, so both are
    // searched.
    for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (auto* button : scene->FindObjectsOfType<engine::Button>()) consider(button);
        for (auto* slider : scene->FindObjectsOfType<engine::Slider>()) consider(slider);
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (std::abs(a.centre.y - b.centre.y) > kSameRow) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return found;
}
}  // namespace

void PadMenuFocus::Update() {
    engine::Engine& engine = engine::Engine::current();
    auto& events = engine.GetSystem<engine::EventSystem>();
    engine::GameObject* scope = engine::TopModal(engine);
    if (!scope && !FreeScreen) {
        // Dropping the focus here keeps a widget of a closed panel from staying focused during
        // play.
        events.focused = {};
        return;
    }
    const bool next = Input::padPressed(PadButton::Down) || Input::padPressed(PadButton::Right);
    const bool previous = Input::padPressed(PadButton::Up) || Input::padPressed(PadButton::Left);
    const bool press = Input::padPressed(PadButton::South);
    // Without a pad press the focus stays as it is, and the search through both scenes is spared.
    if (!next && !previous && !press) return;

    std::vector<Candidate> reachable = Reachable(engine, scope);
    engine::GameObject* focused = events.focused.get();
    // The old focus is compared by address and used further only if it is in the fresh list. From
    // here on, a non-null `focused` means that `at` points to its entry, which the index below
    // relies on.
    auto at = std::find_if(reachable.begin(), reachable.end(), [&](const Candidate& c) { return c.object == focused; });
    if (at == reachable.end()) focused = nullptr;  // gone, covered or outside the open panel

    auto* slider = focused ? focused->GetComponent<engine::Slider>() : nullptr;
    const bool sideways = Input::padPressed(PadButton::Left) || Input::padPressed(PadButton::Right);
    // Left and right also count as previous and next, so the slider has to be tried first; up and
    // down still leave it. On a range of 0 to 2 one press moves it by 0.2.
    if (slider && sideways) {
        float step = (slider->maxValue - slider->minValue) * kSliderStep;
        slider->SetValue(slider->value() + (Input::padPressed(PadButton::Right) ? step : -step));
    } else if ((next || previous) && !reachable.empty()) {
        const int count = int(reachable.size());
        // With nothing focused, next begins at the first widget and previous at the last. Adding
        // count before the remainder keeps the index from going negative: of 5 widgets, previous
        // from 0 gives -1 and then 4, and next from 4 gives 5 and then 0.
        int index = focused ? int(at - reachable.begin()) + (next ? 1 : -1) : (next ? 0 : count - 1);
        focused = reachable[size_t((index + count) % count)].object;
    }
    events.focused = focused ? focused->ref() : engine::ObjectRef{};
    // If a direction and south come in the same frame, the press goes to the widget just reached.
    // With no focus, south does nothing.
    if (press && focused) events.PressAsTapped(*focused);
}
