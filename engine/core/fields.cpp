/*
 * Converts between JSON and the field kinds that need more than a plain cast: texts, colours,
 * rotations, object references and operation arguments. Problems are passed to the context through
 * Fail together with the field's path, and the walk over the other fields goes on.
 */
#include "engine/core/fields.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/transform.h"

namespace engine {

// Call it after Reflect, which fills visited_ through Visit; before that every member would count
// as unknown. A stray "speed" inside "door" is reported as "door.speed".
void Fields::ReportUnknown() {
    if (mode_ != Mode::Read || !node_.is_object()) return;
    for (auto it = node_.begin(); it != node_.end(); ++it)
        if (std::find(visited_.begin(), visited_.end(), it.key()) == visited_.end())
            Fail(Join(path_, it.key()), "unknown field");
}

// Multi-line texts may be written as a list of lines.
void Fields::Read(const json& j, std::string& v, const std::string& path) {
    if (j.is_string()) {
        v = j.get<std::string>();
    } else if (j.is_null()) {
        v.clear();
    } else if (j.is_array() && std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_string(); })) {
        v.clear();
        // ["a", "b"] becomes two lines with no line break at the end. An empty list also gets
        // here, as all_of holds for it, and gives an empty text.
        for (size_t i = 0; i < j.size(); ++i) v += (i ? "\n" : "") + j[i].get<std::string>();
    } else {
        Fail(path, "expected a text, found " + KindName(j));
    }
}

// [r, g, b], [r, g, b, a] with 0..1 channels, or "#rrggbb" / "#rrggbbaa".
void Fields::Read(const json& j, Color& v, const std::string& path) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
        std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); })) {
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked too, since sscanf stops after the last channel and would accept
        // trailing characters. "#ff8000" gives about 1, 0.5, 0, and a keeps its 255, hence an
        // alpha of 1.
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (ok) {
            v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return;
        }
    }
    Fail(path, "expected a colour ([r, g, b, a] or \"#rrggbb\")");
}

// Rotations are authored as Euler angles in degrees.
void Fields::Read(const json& j, glm::quat& v, const std::string& path) {
    glm::vec3 degrees(0.0f);
    Read(j, degrees, path);
    // The vec3 read has already reported a wrong shape; without this test the rotation would be
    // overwritten from the zeroed degrees.
    if (j.is_array() && j.size() == 3) v = EulerDegrees(degrees);
}

nlohmann::json Fields::Write(const glm::quat& v) {
    glm::vec3 d = ToEulerDegrees(v);
    return json::array({d.x, d.y, d.z});
}

void Fields::Read(const json& j, GameObject*& v, const std::string& path) {
    if (j.is_null()) {
        v = nullptr;
    } else if (j.is_string()) {
        // A path that resolves to nothing keeps the old reference; only an explicit null clears
        // it.
        if (GameObject* found = context_.ResolveObject(j.get<std::string>()))
            v = found;
        else
            Fail(path, "no object at \"" + j.get<std::string>() + "\"");
    } else {
        Fail(path, "expected an object path, found " + KindName(j));
    }
}

void Fields::Read(const json& j, OperationArg& v, const std::string& path) {
    if (j.is_null())
        v = std::monostate{};
    else if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number_integer())
        v = j.get<int>();
    else if (j.is_number())
        v = j.get<float>();
    else if (j.is_string())
        v = j.get<std::string>();
    else
        Fail(path, "expected a number, a boolean or a text, found " + KindName(j));
}

nlohmann::json Fields::Write(const OperationArg& v) {
    return std::visit(
        [](const auto& a) -> json {
            // The empty argument is written as null, which Read turns back into monostate.
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
                return nullptr;
            else
                return a;
        },
        v);
}

}  // namespace engine
