#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float glow = 1.0 - smoothstep(0.2, 0.5, length(vCorner));
    fragColor = vec4(vColor.rgb * vColor.a * glow, 1.0);
}
