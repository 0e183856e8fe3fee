#version 330 core
// Built in variants, each holding only the work its draws need: the
// software renderer runs both sides of every branch, and reads every
// uniform of a fragment shader lane by lane, so what can be worked out per
// vertex is. The renderer defines
//   SHADOW_0, SHADOW_1  the first and second shadowed lights reach it
//   DIRECTIONAL         the directional light reaches it
//   LIGHTS              how many other lights with a place reach it
//   PICTURE             it has a picture, not the plain white one
//   TILED               its picture may be laid over the world
//   NORMAL_MAP          with a normal map, along the tiling
//   AIR_FROM_VERTEX     the varyings have room for the frame's air and moon
// and the vertex shader hands on the way to each light with a place, the
// shadowed first.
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
#if AIR_FROM_VERTEX
in vec3 vToCamera;
flat in vec4 vAir;
flat in vec3 vFogColor;
#define TO_CAMERA vToCamera
#define AMBIENT vAir.rgb
#define FOG_DENSITY vAir.w
#define FOG_COLOR vFogColor
#else
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
#define TO_CAMERA (uCameraPosition - vWorld)
#define AMBIENT uAmbient
#define FOG_DENSITY uFogDensity
#define FOG_COLOR uFogColor
#endif
#if PLACED > 0
in vec4 vToLight[PLACED];
// Each light's colour times its intensity, with where its cone's edge starts.
uniform vec4 uLightColors[PLACED];
#endif
#if DIRECTIONAL && AIR_FROM_VERTEX
flat in vec3 vMoonWay, vMoonColor;
#define MOON_WAY vMoonWay
#define MOON_COLOR vMoonColor
#elif DIRECTIONAL
uniform vec4 uDirectional[2];  // where its rays go; its colour times its intensity
#define MOON_WAY uDirectional[0].xyz
#define MOON_COLOR uDirectional[1].rgb
#endif
out vec4 fragColor;

// One comparison, filtered over the four nearest texels: a soft enough
// edge, and the lights' cost in the software renderer is in its sampling.
float ShadowLit(sampler2DShadow map, vec4 place) {
    vec3 at = place.xyz / place.w * 0.5 + 0.5;
    if (place.w <= 0.0 || any(lessThan(at, vec3(0.0))) || any(greaterThan(at, vec3(1.0)))) return 1.0;
    return textureLod(map, at, 0.0);
}

vec3 LightFrom(vec4 toLight, vec4 color, vec3 n) {
    float square = max(dot(toLight.xyz, toLight.xyz), 1e-12);
    float inverse = inversesqrt(square);  // one over the distance, in ranges
    vec3 l = toLight.xyz * inverse;
    float fade = clamp(1.0 - square * inverse, 0.0, 1.0);
    float edge = clamp(toLight.w * inverse + color.w, 0.0, 1.0);
    float reach = fade * fade * (edge * edge * (3.0 - 2.0 * edge));
    return color.rgb * (max(dot(n, l), 0.0) * reach);
}
// The light in slot `at`: a constant once unrolled.
#define LIGHT(at, n) LightFrom(vToLight[at], uLightColors[at], n)

void main() {
    vec3 toCamera = TO_CAMERA;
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
    vec3 light = AMBIENT;
#if SHADOW_0
    light += LIGHT(0, n) * ShadowLit(uShadowMap0, vShadow0);
#endif
#if SHADOW_1
    light += LIGHT(SHADOW_0, n) * ShadowLit(uShadowMap1, vShadow1);
#endif
#if DIRECTIONAL
    light += MOON_COLOR * max(dot(n, -MOON_WAY), 0.0);
#endif
#if LIGHTS > 0
    for (int i = SHADOW_0 + SHADOW_1; i < PLACED; ++i) light += LIGHT(i, n);
#endif
    vec3 color = base.rgb * light + vEmissive.rgb;
    float fog = FOG_DENSITY * length(toCamera);
    color = mix(FOG_COLOR, color, exp(-fog * fog));
    fragColor = vec4(color, base.a);
}
