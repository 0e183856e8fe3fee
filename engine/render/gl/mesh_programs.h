#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/gl/shader_program.h"

namespace engine {

// What one draw of the mesh shader needs of it.
struct MeshVariant {
    bool shadowed[2] = {false, false};  // the first and second shadowed lights reach it
    bool directional = false;           // the directional light reaches it
    int lights = 0;                     // the other lights with a place but no shadow that reach it
    bool picture = false;               // it has a picture, not the plain white one
    bool tiled = false;                 // its picture may be laid over the world
    bool normalMap = false;             // with a normal map along the tiling

    int Key() const;
    // Whether the frame's air and moon fit beside the varyings the variant
    // needs, within what any GL 3.3 implementation passes: then the vertex
    // shader hands them on, which a software renderer reads far faster than
    // a fragment shader's uniforms.
    bool AirFromVertex() const;
};

// The mesh shader built once for each variant drawn: the software renderer
// runs both sides of every branch, so each draw runs only the work it
// needs. A program also remembers which frame's uniforms and which lights
// it was last given, so they go up only when they change.
class MeshPrograms {
public:
    // Lights with a place, shadowed or not: each is one of the shader's
    // varyings, and with the others they keep within what any GL 3.3
    // implementation passes.
    static constexpr int kMaxPlacedLights = 9;
    // The texture units the pictures are read from.
    enum Unit : GLint { kPictureUnit = 0, kNormalMapUnit = 1, kShadowMapUnit = 2 };  // the second map on the next
    struct Program {
        ShaderProgram shader;
        int frame = -1;                      // the frame its frame's uniforms were set for
        unsigned lights = ~0u;               // the lights last given, as bits of the frame's list
        GLint placesAt = -1, colorsAt = -1;  // where the list goes up
        Program(const std::string& name, const std::string& vertex, const std::string& fragment);
    };

    MeshPrograms(std::string vertexSource, std::string fragmentSource);
    // Null when the variant does not build (logged).
    Program* Get(const MeshVariant& variant);

private:
    std::string vertex_, fragment_;
    std::map<int, std::unique_ptr<Program>> programs_;
};

}  // namespace engine
