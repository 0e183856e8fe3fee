#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {

// Writes what the player does as an input script (see InputScript), so that
// a session played by hand can be played again headless: a press and release
// on a widget without moving becomes a tap on its path; a press that moves
// becomes press, drag and release at screen points; the back key a back; and
// each change of what the player walks by (the on-screen stick, the keys) a
// stick step. Each step has its "at": the time since recording began. Presses
// on no widget (the on-screen stick) are left out: the walk they cause is
// recorded as the stick.
//
// Points are written for the 1920 x 1080 screen of a headless run: a press
// lands where it landed, in proportion, while a drag keeps its own length in
// pixels, so the view turns as far as it did.
class InputRecorder : public System {
public:
    static constexpr float kTapSlop = 12.0f;    // pixels a tap may wander
    static constexpr float kWriteEvery = 1.0f;  // seconds: a crash loses little
    static inline const glm::vec2 kReplayScreen{1920.0f, 1080.0f};

    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts recording into `file`, replaced at once, then about every
    // kWriteEvery seconds while steps come; Write once more at the end.
    void Start(std::filesystem::path file);
    // Writes the file now; false, logged, when it cannot be written.
    bool Write();
    const nlohmann::json& steps() const { return steps_; }
    void FrameStep(float) override;

private:
    struct Held {
        int pointerId;
        glm::vec2 pressedAt;  // on the screen of the session
        float time;
        std::string widget;  // the path of the widget it pressed
        bool dragging = false;
    };

    void Observe(const Input::Fed& fed);
    void Press(const Input::Fed& fed);
    void Move(const Input::Fed& fed);
    void Release(const Input::Fed& fed);
    void Add(float time, const char* kind, nlohmann::json value);
    nlohmann::json Point(const Held& held, glm::vec2 at) const;
    float now() const;

    std::filesystem::path file_;
    float started_ = 0;
    nlohmann::json steps_ = nlohmann::json::array();
    std::optional<Held> held_;  // one pointer at a time is recorded
    glm::vec2 walk_{0.0f};
    bool dirty_ = false;
    float written_ = 0;
    Event<const Input::Fed&>::Token listening_ = 0;
};

}  // namespace engine
