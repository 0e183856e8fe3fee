#version 330 core
in vec2 vUv;
uniform sampler2D uView;
uniform int uStep;  // target pixels to a view pixel, when a whole number; else 0
out vec4 fragColor;
void main() {
    // A fetch costs the software renderer half what a filtered read does.
    if (uStep > 0)
        fragColor = texelFetch(uView, ivec2(gl_FragCoord.xy) / uStep, 0);
    else
        fragColor = texture(uView, vUv);
}
