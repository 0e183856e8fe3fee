#version 330 core
// Both passes place vertices alike, so the shading pass meets the depth
// the depth pass left exactly.
invariant gl_Position;
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
vec4 PlaceVertex() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    return world;
}
