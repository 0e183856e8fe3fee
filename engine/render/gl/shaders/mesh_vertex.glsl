// Follows place_vertex.glsl, which opens with the version line; built in
// the fragment shader's variants.
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmissive;  // w: the picture's tiling
uniform mat4 uShadowMatrix[2];
#if PLACED > 0
// Each light: where it is, with one over its range; where it points, with
// how sharp its cone's edge is.
uniform vec4 uLightPlaces[PLACED * 2];
out vec4 vToLight[PLACED];
#endif
#if AIR_FROM_VERTEX
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec3 vToCamera;
flat out vec4 vAir;  // the ambient light, and the fog's density
flat out vec3 vFogColor;
#if DIRECTIONAL
uniform vec4 uDirectional[2];
flat out vec3 vMoonWay, vMoonColor;
#endif
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;  // the instance's own: not worth interpolating
flat out vec4 vEmissive;
#if SHADOW_0
out vec4 vShadow0;
#endif
#if SHADOW_1
out vec4 vShadow1;
#endif
void main() {
    vec4 world = PlaceVertex();
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vEmissive = iEmissive;
#if SHADOW_0
    vShadow0 = uShadowMatrix[0] * world;
#endif
#if SHADOW_1
    vShadow1 = uShadowMatrix[1] * world;
#endif
#if AIR_FROM_VERTEX
    vToCamera = uCameraPosition - world.xyz;
    vAir = vec4(uAmbient, uFogDensity);
    vFogColor = uFogColor;
#if DIRECTIONAL
    vMoonWay = uDirectional[0].xyz;
    vMoonColor = uDirectional[1].rgb;
#endif
#endif
#if PLACED > 0
    // The way to each light in its ranges, and the cosine of the light's
    // angle times its edge's sharpness in those units: both follow the
    // world position linearly, so they are exact when interpolated.
    for (int i = 0; i < PLACED; ++i) {
        vec4 place = uLightPlaces[2 * i], aim = uLightPlaces[2 * i + 1];
        vec3 toLight = (place.xyz - world.xyz) * place.w;
        vToLight[i] = vec4(toLight, -dot(toLight, aim.xyz) * aim.w);
    }
#endif
}
