#include "app/desktop/sdl_input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace app {
namespace {
constexpr int kMouse = engine::Input::kMouseId;
constexpr float kStickReach = 1.3f;  // a press this many radii from the centre grabs the stick
}  // namespace

void SdlInput::SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    drawable_ = {float(std::max(drawableWidth, 1)), float(std::max(drawableHeight, 1))};
    scale_ = drawable_ / glm::vec2(float(std::max(windowWidth, 1)), float(std::max(windowHeight, 1)));
    stickRadius_ = 0.12f * std::min(drawable_.x, drawable_.y);
    stickCentre_ = glm::vec2(stickRadius_ * 1.6f);
    engine_.GetSystem<engine::Input>().SetScreenSize(drawable_);
}

void SdlInput::BeginFrame() {
    fullscreenToggled_ = false;
}

glm::vec2 SdlInput::FromWindow(int x, int y) const { return {float(x) * scale_.x, drawable_.y - float(y) * scale_.y}; }
glm::vec2 SdlInput::FromTouch(float x, float y) const { return {x * drawable_.x, (1.0f - y) * drawable_.y}; }

SdlInput::Pointer* SdlInput::Find(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

int SdlInput::TouchIdOf(std::int64_t finger) const {
    for (const Pointer& p : pointers_)
        if (p.id >= 0 && p.finger == finger) return p.id;
    return kMouse;
}

int SdlInput::FreeTouchId() const {
    int id = 0;
    while (std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; })) ++id;
    return id;
}

void SdlInput::Press(int id, std::int64_t finger, glm::vec2 at) {
    bool stickFree = std::none_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.steersStick; });
    bool stick = stickFree && !engine_.GetSystem<engine::EventSystem>().IsPointerOverWidget(at) &&
                 glm::length(at - stickCentre_) <= stickRadius_ * kStickReach;
    pointers_.push_back({id, finger, at, stick});
    engine_.GetSystem<engine::Input>().PressPointer(id, at);
    if (stick) Move(id, at);
}

void SdlInput::Move(int id, glm::vec2 to) {
    engine_.GetSystem<engine::Input>().MovePointer(id, to);
    Pointer* pointer = Find(id);
    if (!pointer) return;
    pointer->position = to;
    if (pointer->steersStick) {
        glm::vec2 offset = to - stickCentre_;
        float length = glm::length(offset);
        stickKnob_ = length > stickRadius_ ? offset * (stickRadius_ / length) : offset;
    }
}

void SdlInput::Release(int id, glm::vec2 at) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    if (it->steersStick) stickKnob_ = {0.0f, 0.0f};
    pointers_.erase(it);
    engine_.GetSystem<engine::Input>().ReleasePointer(id, at);
}

void SdlInput::Key(SDL_Keycode key, bool down) {
    int slot = -1;
    switch (key) {
        case SDLK_w:
        case SDLK_UP:
            slot = 0;
            break;
        case SDLK_s:
        case SDLK_DOWN:
            slot = 1;
            break;
        case SDLK_a:
        case SDLK_LEFT:
            slot = 2;
            break;
        case SDLK_d:
        case SDLK_RIGHT:
            slot = 3;
            break;
        default:
            return;
    }
    keys_[slot] = down;
    glm::vec2 axis{float(keys_[3]) - float(keys_[2]), float(keys_[0]) - float(keys_[1])};
    engine_.GetSystem<engine::Input>().SetMoveAxis(axis);
}

void SdlInput::KeyDown(const SDL_KeyboardEvent& key) {
    if (!key.repeat) {
        SDL_Keycode sym = key.keysym.sym;
        if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) engine_.GetSystem<engine::Input>().PressBack();
        if (sym == SDLK_F11) fullscreenToggled_ = true;
    }
    Key(key.keysym.sym, true);
}

// Keys held while the window loses focus never see their release.
void SdlInput::ReleaseKeys() {
    for (SDL_Keycode key : {SDLK_w, SDLK_s, SDLK_a, SDLK_d}) Key(key, false);
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            KeyDown(event.key);
            break;
        case SDL_KEYUP:
            Key(event.key.keysym.sym, false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseKeys();
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            break;
        // Touches arrive as finger events; SDL's mouse copies of them are skipped.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !Find(kMouse))
                Press(kMouse, 0, FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) Move(kMouse, FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Release(kMouse, FromWindow(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
            if (TouchIdOf(event.tfinger.fingerId) < 0)
                Press(FreeTouchId(), event.tfinger.fingerId, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = TouchIdOf(event.tfinger.fingerId); id >= 0)
                Move(id, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = TouchIdOf(event.tfinger.fingerId); id >= 0)
                Release(id, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        default:
            break;
    }
}

}  // namespace app
