#version 330 core
// Built in variants, each holding only the work its draws need: the
// software renderer runs both sides of every branch, and reads a uniform
// array by a varying index lane by lane. The renderer defines
//   SHADOW_0, SHADOW_1  the first and second shadowed lights reach it
//   DIRECTIONAL         the directional light reaches it
//   LIGHTS              how many other lights without shadows reach it
//   PICTURE             it has a picture, not the plain white one
//   TILED               its picture may be laid over the world
//   NORMAL_MAP          with a normal map, along the tiling
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmissive;
#if SHADOW_0
in vec4 vShadow0;
uniform sampler2DShadow uShadowMap0;
#endif
#if SHADOW_1
in vec4 vShadow1;
uniform sampler2DShadow uShadowMap1;
#endif
#if PICTURE
uniform sampler2D uPicture;
#endif
#if NORMAL_MAP
uniform sampler2D uNormalMap;
#endif
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
// A light is four vectors: where it is (a directional one far away along
// its rays), where it points, its colour times its intensity, and its range
// and the cosines of its cone's outer and inner edge (below -1 for a light
// all round).
uniform vec4 uShadowedLights[2 * 4];
#if LIGHTS > 0
uniform vec4 uLights[LIGHTS * 4];
#endif
#if DIRECTIONAL
uniform vec4 uDirectional[2];  // where its rays go; its colour times its intensity
#endif
out vec4 fragColor;

// One comparison, filtered over the four nearest texels: a soft enough
// edge, and the lights' cost in the software renderer is in its sampling.
float ShadowLit(sampler2DShadow map, vec4 place) {
    vec3 at = place.xyz / place.w * 0.5 + 0.5;
    if (place.w <= 0.0 || any(lessThan(at, vec3(0.0))) || any(greaterThan(at, vec3(1.0)))) return 1.0;
    return textureLod(map, at, 0.0);
}

vec3 LightFrom(vec4 position, vec4 direction, vec4 color, vec4 params, vec3 n) {
    vec3 d = position.xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float fade = clamp(1.0 - dist / params.x, 0.0, 1.0);
    float reach = fade * fade * smoothstep(params.y, params.z, dot(-l, direction.xyz));
    return color.rgb * (max(dot(n, l), 0.0) * reach);
}
// The light whose four vectors start at `at`: a constant once unrolled.
#define LIGHT(lights, at, n) LightFrom(lights[at], lights[at + 1], lights[at + 2], lights[at + 3], n)

void main() {
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 n = normalize(vNormal);
    if (dot(n, toCamera) < 0.0) n = -n;  // thin planes are lit from both sides
    vec2 uv = vUv;
#if TILED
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
#if NORMAL_MAP
        vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
        n = normalize(t * m.x + b * m.y + n * m.z);
#endif
    }
#endif
#if PICTURE
    vec4 base = texture(uPicture, uv) * vColor;
#else
    vec4 base = vColor;
#endif
    vec3 light = uAmbient;
#if SHADOW_0
    light += LIGHT(uShadowedLights, 0, n) * ShadowLit(uShadowMap0, vShadow0);
#endif
#if SHADOW_1
    light += LIGHT(uShadowedLights, 4, n) * ShadowLit(uShadowMap1, vShadow1);
#endif
#if DIRECTIONAL
    light += uDirectional[1].rgb * max(dot(n, -uDirectional[0].xyz), 0.0);
#endif
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) light += LIGHT(uLights, i * 4, n);
#endif
    vec3 color = base.rgb * light + vEmissive.rgb;
    float fog = uFogDensity * length(toCamera);
    color = mix(uFogColor, color, exp(-fog * fog));
    fragColor = vec4(color, base.a);
}
