#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace furrow::shaders {

// Lit and unlit surfaces, always drawn instanced (a lone object is a batch of one). The meshes
// are flat shaded, so light is the same across a face, and fog changes slowly across the
// metres-wide faces of the world (the ground is laid in tiles so no face is huge): both are
// worked out per vertex. A software rasteriser pays for every instruction at every pixel and
// runs both sides of a branch, so the sources are built in variants, each with only the work
// it needs:
//   TEXTURED  the material has a texture
//   SHADOWED  the object is where the sun's shadow map reaches, and it is looked up
// Without either, a pixel is just its interpolated colour.
inline constexpr const char* kSurfaceVert = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uColor;
uniform vec2 uTiling;
uniform vec3 uEmission;
uniform int uUnlit;
uniform float uGloss;
uniform vec3 uSunDir;       // the way the light travels
uniform vec3 uSunColor;     // colour times intensity
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;          // 1 / (end - start), -start / (end - start), on
uniform float uGroundTint;
uniform vec4 uSnow;         // colour, and the share of snow on faces that look up
out vec4 vBase;             // rgb: what the pixel shows without the sun (or with it, unshadowed)
#ifdef SHADOWED
out vec3 vSun;              // what the sun adds where it is not shadowed
out vec3 vShadowPos;        // position in the shadow map, 0..1
#endif
#ifdef TEXTURED
out vec2 vUv;
out vec3 vAdd;              // glow and fog, added after the texture
#endif
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(aModel) * aNormal);
    vec4 albedo = uColor * aColor;
    vec3 base, sun;
    if (uUnlit != 0) {
        base = albedo.rgb;
        sun = vec3(0.0);
    } else {
        albedo.rgb = mix(albedo.rgb, uSnow.rgb, uSnow.a * smoothstep(0.35, 0.9, n.y));
        float ndl = max(dot(n, -uSunDir), 0.0);
        vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
        vec3 toCam = normalize(uCamPos - w.xyz);
        vec3 h = normalize(toCam - uSunDir);
        float specular = pow(max(dot(n, h), 0.0), 40.0) * uGloss * step(0.001, ndl);
        base = albedo.rgb * amb * uGroundTint;
        sun = albedo.rgb * uSunColor * (ndl * uGroundTint) + uSunColor * specular;
    }
    float f = clamp(length(w.xyz - uCamPos) * uFog.x + uFog.y, 0.0, 1.0) * uFog.z;
    f = f * f * (3.0 - 2.0 * f);
    float keep = 1.0 - f;
#ifndef SHADOWED
    base += sun;
#else
    vSun = sun * keep;
    vShadowPos = (uLightViewProj * w).xyz * 0.5 + 0.5;
#endif
#ifdef TEXTURED
    vUv = aUv * uTiling;
    vBase = vec4(base * keep, albedo.a);
    vAdd = uEmission * keep + uFogColor * f;
#else
    vBase = vec4((base + uEmission) * keep + uFogColor * f, albedo.a);
#endif
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kSurfaceFrag = R"(
in vec4 vBase;
#ifdef SHADOWED
in vec3 vSun;
in vec3 vShadowPos;
uniform sampler2DShadow uShadow;
uniform float uShadowStrength;
uniform float uShadowBias;
#endif
#ifdef TEXTURED
in vec2 vUv;
in vec3 vAdd;
uniform sampler2D uTex;
#endif
out vec4 oColor;

void main() {
    vec4 color = vBase;
#ifdef SHADOWED
    vec3 p = vShadowPos;
    // One filtered compare: the hardware blends four neighbours, enough for soft edges.
    float lit = 1.0;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
        lit = mix(1.0 - uShadowStrength, 1.0, texture(uShadow, vec3(p.xy, p.z - uShadowBias)));
    color.rgb += vSun * lit;
#endif
#ifdef TEXTURED
    vec4 tex = texture(uTex, vUv);
    color = vec4(color.rgb * tex.rgb + vAdd, color.a * tex.a);
#endif
    oColor = color;
}
)";

// Depth only, for the sun's shadow map.
inline constexpr const char* kDepthVert = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPos, 1.0)); }
)";

inline constexpr const char* kDepthFrag = R"(#version 330 core
void main() {}
)";

// The sky: a gradient from the horizon up, the sun's glow and soft drifting clouds. It is drawn
// as a grid over the screen and all of it is worked out at the grid's corners, clouds included
// (they are soft and a cell is a few pixels across), so a pixel is only its interpolated colour.
inline constexpr const char* kSkyVert = R"(#version 330 core
uniform mat4 uInvViewProj;  // without the camera's position
uniform int uGrid;          // cells across and down
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uTime;
uniform float uClouds;       // 0 none .. 1 overcast
uniform vec3 uCloudColor;
uniform sampler2D uCloudTex; // tiling noise, one channel
out vec3 vColor;

vec3 DirAt(vec2 ndc) {
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    return normalize(far.xyz / far.w);
}
vec2 CloudUv(vec3 dir) {
    return dir.xz / (max(dir.y, 0.0) + 0.08) * 0.22 + vec2(uTime * 0.002, uTime * 0.0008);
}
void main() {
    // Two triangles per cell, six vertices, cells row by row.
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    int cx = cell % uGrid, cy = cell / uGrid;
    ivec2 offs[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    float step = 2.0 / float(uGrid);
    vec2 ndc = vec2(cx + offs[corner].x, cy + offs[corner].y) * step - 1.0;
    vec3 dir = DirAt(ndc);
    float up = max(dir.y, 0.0);
    vec3 c = mix(uHorizon, uZenith, sqrt(up) * (0.6 + 0.4 * up));
    float sun = max(dot(dir, -uSunDir), 0.0);
    float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4;
    c += uSunColor * (s8 * s4 * 0.12 + s8 * s8 * s8 * s8 * 0.2);
    // The noise is read at the level of detail that fits one cell of the grid.
    vec2 uv = CloudUv(dir);
    vec2 du = CloudUv(DirAt(ndc + vec2(step, 0.0))) - uv;
    vec2 dv = CloudUv(DirAt(ndc + vec2(0.0, step))) - uv;
    float texels = max(length(du), length(dv)) * float(textureSize(uCloudTex, 0).x);
    float n = textureLod(uCloudTex, uv, log2(max(texels, 1.0))).r;
    float cover = smoothstep(0.62 - uClouds * 0.45, 0.85 - uClouds * 0.3, n) *
                  smoothstep(0.01, 0.25, dir.y);
    vColor = mix(c, uCloudColor, cover * 0.9);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFrag = R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

// Particles: camera-facing quads, one instance each; shapes are drawn in the fragment shader.
// One program per shape (SHAPE is defined 0..5 in front of the source, in the order of
// ParticleShape: 0 streak, 1 dot, 2 flake, 3 puff, 4 chip, 5 disc), since a software rasteriser
// would run every shape's code for every pixel; light, fog and the fade near the lens are worked
// out per corner.
inline constexpr const char* kParticleVert = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPosSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aVelSpin;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
uniform float uLight;
uniform vec3 uFogColor;
uniform vec3 uFog;          // 1 / (end - start), -start / (end - start), on
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 p = aPosSize.xyz;
    float s = aPosSize.w;
    vec3 right = uCamRight, up = uCamUp;
#if SHAPE == 0
    // Rain: a thin streak along the fall.
    vec3 v = aVelSpin.xyz;
    vec3 toCam = normalize(uCamPos - p);
    up = v * 0.04;
    right = normalize(cross(v, toCam)) * s;
    p += right * aCorner.x + up * aCorner.y;
#else
    float a = radians(aVelSpin.w);
    float ca = cos(a), sa = sin(a);
    vec2 c = aCorner;
#if SHAPE == 4
    c = vec2(c.x * ca - c.y * sa * 0.6, c.x * sa + c.y * ca * 0.6);
#elif SHAPE == 5
    c.x *= max(abs(ca), 0.15);
#endif
    p += (right * c.x + up * c.y) * s;
#endif
    float dist = length(p - uCamPos);
    vec4 color = aColor;
    color.rgb *= uLight;
    // Flakes and drops right in front of the lens would be huge blurs: fade them out.
    color.a *= smoothstep(1.5, 6.0, dist);
    float f = clamp(dist * uFog.x + uFog.y, 0.0, 1.0) * uFog.z;
    color.rgb = mix(color.rgb, uFogColor, f);
    vUv = aCorner;
    vColor = color;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFrag = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    vec4 c = vColor;
#if SHAPE == 0
    c.a *= (1.0 - abs(vUv.x)) * smoothstep(1.0, 0.3, abs(vUv.y));
#elif SHAPE == 1 || SHAPE == 2
    c.a *= smoothstep(1.0, 0.55, length(vUv));
#elif SHAPE == 3
    c.a *= smoothstep(1.0, 0.0, length(vUv)) * 0.9;
#elif SHAPE == 5
    float r = length(vUv);
    if (r > 1.0) discard;
    float ring = smoothstep(0.68, 0.76, r) * (1.0 - smoothstep(0.86, 0.95, r));
    c.rgb = mix(c.rgb, c.rgb * 0.7, ring);
    c.rgb += vec3(0.25) * smoothstep(0.5, 0.0, length(vUv - vec2(-0.3, 0.35)));
#endif
    oColor = c;
}
)";

// The world drawn below full size, stretched over the frame: one triangle that covers it.
inline constexpr const char* kStretchVert = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 c = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
    vUv = c;
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFrag = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv); }
)";

// A picture of an off-screen view pasted into a rectangle, with rounded corners and a border
// (the minimap in its HUD corner).
inline constexpr const char* kPanelVert = R"(#version 330 core
uniform vec4 uRect;   // x0, y0, x1, y1 in clip space
out vec2 vUv;
void main() {
    vec2 c = vec2((gl_VertexID == 1 || gl_VertexID == 2) ? 1.0 : 0.0, (gl_VertexID >= 2) ? 1.0 : 0.0);
    vUv = c;
    gl_Position = vec4(mix(uRect.xy, uRect.zw, c), 0.0, 1.0);
}
)";

inline constexpr const char* kPanelFrag = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uSize;      // pixels
uniform float uRadius;   // corner radius, pixels
uniform float uBorder;   // border width, pixels
uniform vec4 uBorderColor;
out vec4 oColor;
void main() {
    vec2 p = vUv * uSize;
    vec2 q = abs(p - uSize * 0.5) - (uSize * 0.5 - vec2(uRadius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;  // < 0 inside
    if (d > 0.5) discard;
    vec4 c = texture(uTex, vUv);
    c = mix(c, uBorderColor, smoothstep(-uBorder - 1.0, -uBorder, d));
    c.a *= 1.0 - smoothstep(-0.5, 0.5, d);
    oColor = c;
}
)";

}  // namespace furrow::shaders
