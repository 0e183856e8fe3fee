#include "app/desktop/sdl_input.h"

#include <algorithm>

namespace app {

void SdlInput::SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    drawable_ = {float(std::max(drawableWidth, 1)), float(std::max(drawableHeight, 1))};
    scale_ = drawable_ / glm::vec2(float(std::max(windowWidth, 1)), float(std::max(windowHeight, 1)));
    stickRadius_ = 0.12f * std::min(drawable_.x, drawable_.y);
    stickCentre_ = {stickRadius_ * 1.6f, drawable_.y - stickRadius_ * 1.6f};
}

void SdlInput::BeginFrame() {
    lookDrag_ = {0.0f, 0.0f};
    backPressed_ = fullscreenToggled_ = false;
}

glm::vec2 SdlInput::moveInput() const {
    glm::vec2 keys{float(keys_[3]) - float(keys_[2]), float(keys_[0]) - float(keys_[1])};
    glm::vec2 move = keys + stickKnob_ / stickRadius_;
    float length = glm::length(move);
    return length > 1.0f ? move / length : move;
}

glm::vec2 SdlInput::FromWindow(int x, int y) const { return glm::vec2(float(x), float(y)) * scale_; }
glm::vec2 SdlInput::FromTouch(float x, float y) const { return glm::vec2(x, y) * drawable_; }

Pointer* SdlInput::FindMouse() {
    for (Pointer& p : pointers_)
        if (p.id < 0) return &p;
    return nullptr;
}

std::vector<Pointer>::iterator SdlInput::FindFinger(std::int64_t finger) {
    return std::find_if(pointers_.begin(), pointers_.end(),
                        [&](const Pointer& p) { return p.id >= 0 && p.finger == finger; });
}

int SdlInput::FreeTouchId() const {
    for (int id = 0;; ++id)
        if (std::none_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; })) return id;
}

void SdlInput::Press(int id, std::int64_t finger, glm::vec2 at) {
    PointerRole role = PointerRole::Look;
    bool stickFree = std::none_of(pointers_.begin(), pointers_.end(),
                                  [](const Pointer& p) { return p.role == PointerRole::Stick; });
    if (overWidget_ && overWidget_(at)) role = PointerRole::Widget;
    else if (stickFree && glm::length(at - stickCentre_) <= stickRadius_ * 1.3f) role = PointerRole::Stick;
    pointers_.push_back({id, finger, at, role});
    if (role == PointerRole::Stick) Move(pointers_.back(), at);
}

void SdlInput::Move(Pointer& pointer, glm::vec2 to) {
    glm::vec2 delta = to - pointer.position;
    pointer.position = to;
    if (pointer.role == PointerRole::Look) {
        lookDrag_ += glm::vec2(delta.x, -delta.y);
    } else if (pointer.role == PointerRole::Stick) {
        glm::vec2 offset = to - stickCentre_;
        float length = glm::length(offset);
        if (length > stickRadius_) offset *= stickRadius_ / length;
        stickKnob_ = {offset.x, -offset.y};
    }
}

void SdlInput::Release(std::vector<Pointer>::iterator pointer) {
    if (pointer == pointers_.end()) return;
    if (pointer->role == PointerRole::Stick) stickKnob_ = {0.0f, 0.0f};
    pointers_.erase(pointer);
}

void SdlInput::Key(SDL_Keycode key, bool down) {
    switch (key) {
        case SDLK_w: case SDLK_UP: keys_[0] = down; break;
        case SDLK_s: case SDLK_DOWN: keys_[1] = down; break;
        case SDLK_a: case SDLK_LEFT: keys_[2] = down; break;
        case SDLK_d: case SDLK_RIGHT: keys_[3] = down; break;
        default: break;
    }
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) backPressed_ = true;
            if (event.key.keysym.sym == SDLK_AC_BACK && !event.key.repeat) backPressed_ = true;
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) fullscreenToggled_ = true;
            Key(event.key.keysym.sym, true);
            break;
        case SDL_KEYUP: Key(event.key.keysym.sym, false); break;
        case SDL_WINDOWEVENT:
            // Keys held while the window loses focus never see their release.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) std::fill(std::begin(keys_), std::end(keys_), false);
            break;
        // Touches arrive as finger events; SDL's mouse copies of them are skipped.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !FindMouse())
                Press(kMouseId, 0, FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (Pointer* mouse = FindMouse()) Move(*mouse, FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Release(std::find_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.id < 0; }));
            break;
        case SDL_FINGERDOWN:
            if (FindFinger(event.tfinger.fingerId) == pointers_.end())
                Press(FreeTouchId(), event.tfinger.fingerId, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (auto it = FindFinger(event.tfinger.fingerId); it != pointers_.end())
                Move(*it, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP: Release(FindFinger(event.tfinger.fingerId)); break;
        default: break;
    }
}

}  // namespace app
