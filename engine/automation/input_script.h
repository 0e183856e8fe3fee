#pragma once
#include <deque>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// Input played from a file, for automation and scripted play-throughs: a list
// of steps played in order, each starting once the one before has finished
// and, given "at", no earlier than that many seconds of unscaled game time
// after the script was loaded.
//   {"tap": "/CutScene/Skip"}                     the centre of a widget
//   {"at": 3.0, "tap": [960, 540]}                a screen point
//   {"press": [700, 400]}                         the mouse held down there,
//   {"drag": [760, 380]}                          moved while held,
//   {"release": [760, 380]}                       and let go: a drag on the look area
//   {"stick": [0, 1]}                             the move axis until changed
//   {"back": true}                                the back key
//   {"walkTo": "/Hall/Door"}                      walks the player there
//   {"lookAt": "/Hall/Door"}                      turns the player's view onto it
//   {"wait": 2.5}                                 seconds
//   {"expect": {"log": "opened"}}                 a line containing it since the last expect
//   {"expect": {"path": "/Canvas/Score", "text": "3/5"}}
//   {"expect": {"path": "/Hall/Door", "active": false}}
//   {"expect": {"path": "/Hall/Dog", "inView": true}}  seen by the camera, nothing solid in front
//   {"quit": true}                                ends the run, as the game's own exit; no step after it plays
// Steps play at the end of a frame, so components see them in the next; the
// ones that take no time play on in the same frame. The player is the active
// object with an enabled FirstPersonController, walked through its move input
// along the navigation mesh, as the stick would, until it stands within
// kArrivalDistance (across the ground) of the mesh's point nearest the target.
// A target's centre is that of its first collider's bounds, else its position.
// A walk that has not arrived after kWalkTimeout, a walk or look that cannot
// start, and an expectation not met each log an error naming the step and
// stop the script as failed.
class InputScript : public System {
public:
    static constexpr float kArrivalDistance = 1.5f;
    static constexpr float kWalkTimeout = 60.0f;

    InputScript();
    ~InputScript() override;
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // Replaces the script. Returns an empty text, or what is wrong with the
    // first bad step (nothing of the script is kept then).
    std::string Load(const nlohmann::json& steps);
    // The same from a script file's text, which may also be refused as too
    // large, too deeply nested or not JSON.
    std::string LoadText(std::string_view text);
    bool finished() const { return next_ >= steps_.size(); }
    bool failed() const { return failed_; }
    void FrameStep(float) override;

private:
    struct Step {
        size_t index = 0;  // in the file, for error lines
        std::string kind;  // the step's key: "tap", "walkTo", ...
        float at = 0;
        std::string path;  // the widget or object it is about; a tap without one is on `point`
        glm::vec2 point{0.0f};
        float seconds = 0;
        std::string expected;  // "log", "text", "active", "gone" or "inView"
        std::string text;
        bool active = false;
    };
    enum class Progress { Done, Going, Failed };

    static std::string ReadStep(const nlohmann::json& j, Step& step);
    static std::string ReadExpect(const nlohmann::json& j, Step& step);
    Progress Play(const Step& step);
    Progress Tap(const Step& step);
    Progress Walk(const Step& step);
    Progress Look(const Step& step);
    Progress Expect(const Step& step);
    Progress Fail(const Step& step, const std::string& problem);
    float now() const;

    std::vector<Step> steps_;
    size_t next_ = 0;
    bool stepStarted_ = false;
    float stepStart_ = 0;  // when the current step started
    float loaded_ = 0;
    bool failed_ = false;
    std::deque<std::string> logLines_;  // since the last expect
    int logObserver_;
};

}  // namespace engine
