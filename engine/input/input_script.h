#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// Input played from a file, for automation and smoke runs: a list of steps,
// each at a time of unscaled game time since the script was loaded.
//   [{"at": 2.0, "tap": "/CutScene/Skip"},          the centre of a widget
//    {"at": 3.0, "tap": [960, 540]},                a screen point
//    {"at": 4.0, "stick": [0, 1]},                  the move axis until changed
//    {"at": 7.0, "back": true}]                     the back key
// A step plays at the end of the first frame that reaches its time, so
// components see it in the next frame. Taps use the mouse pointer.
class InputScript : public System {
public:
    // Replaces the script. Returns an empty text, or what is wrong with the
    // first bad step (nothing of the script is kept then).
    std::string Load(const nlohmann::json& steps);
    bool finished() const { return next_ >= steps_.size(); }
    void FrameStep(float) override;

private:
    struct Step {
        float at = 0;
        std::string kind;  // "tap", "stick" or "back"
        std::string path;  // a tap on a widget, else on `point`
        glm::vec2 point{0.0f};
        size_t index = 0;  // in the file, for error lines
    };
    static std::string ReadStep(const nlohmann::json& j, Step& step);
    static void Play(const Step& step);

    std::vector<Step> steps_;
    size_t next_ = 0;
    float started_ = 0;
};

}  // namespace engine
