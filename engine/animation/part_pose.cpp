#include "engine/animation/part_pose.h"

#include <limits>

#include "engine/core/fields.h"

namespace engine {
namespace {
// Absent in the file means "leave it where it is", so the value is written
// only when set and read only when given in full.
void ReflectOptional(Fields& f, std::string_view name, std::optional<glm::vec3>& value) {
    if (f.writing()) {
        if (value) f(name, *value);
        return;
    }
    glm::vec3 read(std::numeric_limits<float>::quiet_NaN());
    f(name, read);
    if (!glm::any(glm::isnan(read))) value = read;
}
}  // namespace

void PartPose::Reflect(Fields& f) {
    f("part", part);
    ReflectOptional(f, "position", position);
    ReflectOptional(f, "rotation", rotation);
}

}  // namespace engine
