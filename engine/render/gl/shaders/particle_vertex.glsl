#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 view = uView * vec4(iPositionSize.xyz, 1.0);
    view.xy += aCorner * iPositionSize.w;
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uProjection * view;
}
