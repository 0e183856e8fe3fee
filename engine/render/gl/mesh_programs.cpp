/*
 * Builds the mesh shader's programs on demand and keeps each under a key made from its variant.
 * Get trims the light count, then looks the key up; on a miss both sources get the same block of
 * defines, so the two stages agree on what passes between them.
 */
#include "engine/render/gl/mesh_programs.h"

#include <algorithm>

namespace engine {
namespace {
// The defines go after the version line, which must come first.
std::string WithDefines(const std::string& source, const std::string& defines) {
    std::size_t line = source.find('\n');
    if (line == std::string::npos) return source;
    return source.substr(0, line + 1) + defines + source.substr(line + 1);
}

// Each flag is defined even when off, as 0, so PLACED can add them up.
std::string Defines(const MeshVariant& v) {
    auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
    return flag("SHADOW_0", v.shadowed[0]) + flag("SHADOW_1", v.shadowed[1]) + flag("PICTURE", v.picture) +
           flag("TILED", v.tiled) + flag("NORMAL_MAP", v.normalMap) + flag("DIRECTIONAL", v.directional) +
           flag("AIR_FROM_VERTEX", v.AirFromVertex()) + "#define LIGHTS " + std::to_string(v.lights) +
           "\n#define PLACED (SHADOW_0 + SHADOW_1 + LIGHTS)\n";
}
}  // namespace

// Flags take bits 0 to 5 and the light count those above: first shadow, picture and 3 lights give
// 1 + 4 + 192 = 197.
int MeshVariant::Key() const {
    int bits = int(shadowed[0]) | int(shadowed[1]) << 1 | int(picture) << 2 | int(tiled) << 3 | int(normalMap) << 4 |
               int(directional) << 5;
    return bits | std::clamp(lights, 0, MeshPrograms::kMaxPlacedLights) << 6;
}

bool MeshVariant::AirFromVertex() const {
    constexpr int kLeastVaryingComponents = 60;
    const int shadows = int(shadowed[0]) + int(shadowed[1]);
    // The world position, normal and picture place; the instance's colour
    // and glow; each shadow's place and the way to each light.
    const int needed = 3 + 3 + 2 + 4 + 4 + 4 * shadows + 4 * (shadows + lights);
    // The way to the camera, the ambient light with the fog's density, the
    // fog's colour, and the moon's way and colour.
    const int air = 3 + 4 + 3 + (directional ? 6 : 0);
    // One shadow, the directional light and 5 others need 44 + 16 = 60 and just fit; a sixth makes
    // 64.
    return needed + air <= kLeastVaryingComponents;
}

MeshPrograms::Program::Program(const std::string& name, const std::string& vertex, const std::string& fragment)
    : shader(name, vertex.c_str(), fragment.c_str()) {
    if (!shader.valid()) return;
    placesAt = shader.Uniform("uLightPlaces");
    colorsAt = shader.Uniform("uLightColors");
    GLint inUse = 0;
    // glUniform1i writes to the program in use, so this one is bound briefly and the caller's put
    // back.
    glGetIntegerv(GL_CURRENT_PROGRAM, &inUse);
    glUseProgram(shader.id());
    glUniform1i(shader.Uniform("uPicture"), kPictureUnit);
    glUniform1i(shader.Uniform("uNormalMap"), kNormalMapUnit);
    glUniform1i(shader.Uniform("uShadowMap0"), kShadowMapUnit);
    glUniform1i(shader.Uniform("uShadowMap1"), kShadowMapUnit + 1);
    glUseProgram(GLuint(inUse));
}

MeshPrograms::MeshPrograms(std::string vertexSource, std::string fragmentSource)
    : vertex_(std::move(vertexSource)), fragment_(std::move(fragmentSource)) {}

MeshPrograms::Program* MeshPrograms::Get(const MeshVariant& variant) {
    MeshVariant v = variant;
    // Trimmed before the key is taken: with both shadows, 7 lights and 12 share one program.
    v.lights = std::clamp(v.lights, 0, kMaxPlacedLights - int(v.shadowed[0]) - int(v.shadowed[1]));
    auto& program = programs_[v.Key()];
    if (!program) {
        const std::string defines = Defines(v);
        program = std::make_unique<Program>("mesh (" + std::to_string(v.Key()) + ")", WithDefines(vertex_, defines),
                                            WithDefines(fragment_, defines));
    }
    // A failed build stays in the map too, so later draws get null without compiling it again.
    return program->shader.valid() ? program.get() : nullptr;
}

}  // namespace engine
