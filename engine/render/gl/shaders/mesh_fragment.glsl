#version 330 core
const int kMaxLights = 10;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmissive;
in vec4 vShadow[2];
uniform sampler2D uPicture;
uniform sampler2D uNormalMap;
uniform sampler2DShadow uShadowMap0;
uniform sampler2DShadow uShadowMap1;
uniform int uShadowedLights;  // the first lights have the shadow maps, in order
uniform bool uHasNormalMap;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightDirection[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec4 uLightParams[kMaxLights];
out vec4 fragColor;

// One comparison, filtered over the four nearest texels: a soft enough
// edge, and the lights' cost in the software renderer is in its sampling.
float ShadowLit(sampler2DShadow map, vec4 place) {
    vec3 at = place.xyz / place.w * 0.5 + 0.5;
    if (place.w <= 0.0 || any(lessThan(at, vec3(0.0))) || any(greaterThan(at, vec3(1.0)))) return 1.0;
    return textureLod(map, at, 0.0);
}

vec3 LightFrom(int i, vec3 n) {
    vec3 l;
    float reach = 1.0;
    if (uLightPosition[i].w > 1.5) {
        l = -uLightDirection[i].xyz;
    } else {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        l = d / max(dist, 1e-4);
        float fade = clamp(1.0 - dist / uLightParams[i].x, 0.0, 1.0);
        reach = fade * fade;
        if (uLightPosition[i].w > 0.5)
            reach *= smoothstep(uLightParams[i].y, uLightParams[i].z, dot(-l, uLightDirection[i].xyz));
    }
    return uLightColor[i].rgb * (max(dot(n, l), 0.0) * reach);
}

void main() {
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 n = normalize(vNormal);
    if (dot(n, toCamera) < 0.0) n = -n;  // thin planes are lit from both sides
    vec2 uv = vUv;
    float tiling = vEmissive.w;
    if (tiling > 0.0) {
        // Laid over the world along the face's main axis; walls read upright.
        vec3 a = abs(n);
        vec3 t, b;
        if (a.y >= a.x && a.y >= a.z) {
            uv = vWorld.xz; t = vec3(1, 0, 0); b = vec3(0, 0, 1);
        } else if (a.x >= a.z) {
            uv = vec2(vWorld.z, -vWorld.y); t = vec3(0, 0, 1); b = vec3(0, -1, 0);
        } else {
            uv = vec2(vWorld.x, -vWorld.y); t = vec3(1, 0, 0); b = vec3(0, -1, 0);
        }
        uv /= tiling;
        if (uHasNormalMap) {
            vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
            n = normalize(t * m.x + b * m.y + n * m.z);
        }
    }
    vec4 base = texture(uPicture, uv) * vColor;
    vec3 light = uAmbient;
    // The shadowed lights apart: sampling a map inside the loop costs every light.
    if (uShadowedLights > 0) light += LightFrom(0, n) * ShadowLit(uShadowMap0, vShadow[0]);
    if (uShadowedLights > 1) light += LightFrom(1, n) * ShadowLit(uShadowMap1, vShadow[1]);
    for (int i = uShadowedLights; i < uLightCount; ++i) light += LightFrom(i, n);
    vec3 color = base.rgb * light + vEmissive.rgb;
    float fog = uFogDensity * length(toCamera);
    color = mix(uFogColor, color, exp(-fog * fog));
    fragColor = vec4(color, base.a);
}
