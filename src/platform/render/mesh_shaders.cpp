/*
 * Puts together the GLSL text of the lit, foliage and depth-only programs from shared string
 * pieces. The lit program interpolates normals and shadow coordinates and lights each pixel, while
 * the foliage program runs the same lighting functions at its vertices and only passes the colour
 * on. GLSL needs a function declared before its use, so the shared pieces go ahead of each main().
 * The names and types of a vertex stage's outputs must match the inputs of its fragment stage.
 */
#include "mesh_shaders.h"

namespace engine {

namespace {

// Per vertex: position, normal, texture coordinates; per instance: the model matrix's columns and
// a colour (the locations of gpu_mesh.h).
const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
)";

// The outdoor light, the same whether a pixel or a vertex is lit. uTowardSun comes normalised.
const char* kLighting = R"(
uniform sampler2DShadow uShadowMap;
uniform float uShadowsOn;
uniform float uShadowMapTexel;  // one texel in the map's texture coordinates
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

// Four bilinear (hardware-filtered) taps on a rotated grid a texel out: sixteen texels' reads
// blended into an edge about three texels wide, without the stair steps of the texel grid.
// p: the point in the map's texture coordinates and depth, all 0 to 1.
float sunVisibility(vec3 p, float bias) {
    if (uShadowsOn < 0.5) return 1.0;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - bias;
    vec2 a = vec2(1.0, 0.4) * uShadowMapTexel;
    vec2 b = vec2(-0.4, 1.0) * uShadowMapTexel;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + a, z)) + texture(uShadowMap, vec3(p.xy - a, z)) +
                   texture(uShadowMap, vec3(p.xy + b, z)) + texture(uShadowMap, vec3(p.xy - b, z)));
}

// sin(x) to within about 0.001: a parabola through the wrapped angle, refined once. The library
// sine's range reduction is dear on a software rasteriser, which pays it on every pixel.
float wave(float x) {
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;
    float y = 4.0 * t * (1.0 - abs(t));
    return y + 0.225 * (y * abs(y) - y);
}

// Grass in three greens blended over tens of metres: broad patches of a deeper, cooler green and
// of a warmer, yellower one on the base colour. Only level ground takes it, and only where the
// colour is a green, so soil, roads, stages and golden crop keep theirs.
vec3 groundVariation(vec3 world, vec3 n, vec3 albedo) {
    float green = smoothstep(0.04, 0.14, albedo.g - max(albedo.r, albedo.b));
    if (green <= 0.0 || n.y < 0.9 || world.y > 0.3) return vec3(1.0);
    vec2 q = world.xz * 2.6;
    float v = wave(q.x * 0.045 + wave(q.y * 0.031) * 1.7) * wave(q.y * 0.052 + 0.6) +
              0.5 * wave(q.x * 0.11 - q.y * 0.083 + 2.1);
    v = clamp(v * 1.3, -1.0, 1.0);
    vec3 tint = mix(vec3(1.0), v < 0.0 ? vec3(0.68, 0.84, 0.82) : vec3(1.16, 1.05, 0.62), abs(v));
    return mix(vec3(1.0), tint, green);
}

// The sun's diffuse light where the shadow map lets it through, and sky light from above and warm
// bounce from below, which keep shaded sides in their own colour. n is unit length.
vec3 lightAt(vec3 n, vec3 shadowCoord) {
    float facing = dot(n, uTowardSun);
    float diffuse = max(facing, 0.0);
    // Slope-scaled: a surface the sun meets at a slant spans more depth across one texel (the
    // tangent of the sun's angle to its normal), and the wide filter reaches a texel further.
    float slope = min(sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.05), 6.0);
    float slopeBias = uShadowMapTexel * (0.35 + 0.5 * slope);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    return ambient + uSunColor * diffuse * (diffuse > 0.0 ? sunVisibility(shadowCoord, slopeBias) : 1.0);
}

// Fog that reaches the horizon colour of the sky at the far edge, so the world has no rim.
vec3 withFog(vec3 color, vec3 world) {
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(world, uCameraPosition));
    return mix(color, uFogColor, fog);
}
)";

// Where a point falls in the shadow map, in its texture coordinates and depth (the sun's projection
// is orthographic, so this is linear and may be interpolated across a triangle). Against shadow
// acne the lookup moves off the surface along its normal, more where the sun grazes it, by about a
// shadow texel (small enough that nothing floats above its shadow).
const char* kShadowCoord = R"(
vec3 shadowCoordOf(vec3 world, vec3 n, vec3 towardSun, float shadowTexel, mat4 lightViewProjection) {
    float grazing = 1.0 - abs(dot(n, towardSun));
    return (lightViewProjection * vec4(world + n * shadowTexel * (0.6 + 1.4 * grazing), 1.0)).xyz * 0.5 + 0.5;
}

// Inverse-transpose for rotation times scale: divide by the squared axis lengths.
vec3 worldNormal(mat3 m, vec3 localNormal) {
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    return m * (localNormal / max(s2, vec3(1e-8)));
}
)";

// The texture transform scales by xy, then shifts by zw: uv (1, 1) with (2, 2, 0.5, 0) becomes
// (2.5, 2). vNormal goes out at whatever length worldNormal() gives, since interpolation would
// shorten it anyway and the fragment stage normalises it; the shadow offset is measured along the
// normal, so that call needs unit length at once.
const char* kLitVertexMain = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;
uniform vec3 uTowardSun;
uniform float uShadowTexel;  // world metres of one shadow-map texel
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = worldNormal(mat3(model), aNormal);
    vColor = aColor;
    vWorld = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vShadow = shadowCoordOf(world.xyz, normalize(vNormal), uTowardSun, uShadowTexel, uLightViewProjection);
    gl_Position = uViewProjection * world;
}
)";

// Emission is added to the light before the base colour multiplies both, so shadows leave it alone
// but a black base hides it: base 0.5, light 0.8 and emission 1 give 0.5 x 1.8 = 0.9 without a
// ground tint. Fog comes last and covers glowing surfaces too, while alpha passes through
// unchanged.
const char* kLitFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform vec3 uEmission;  // the batch's self-lit colour, tinted like the base colour
out vec4 fragColor;

void main() {
#ifdef UNTEXTURED
    vec4 base = vColor;  // what the plain white texture would give, without sampling it
#else
    vec4 base = texture(uTexture, vUv) * vColor;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;  // blended surfaces are drawn from both sides
#ifdef GROUND_TINT
    vec3 tint = groundVariation(vWorld, n, base.rgb);
#else
    vec3 tint = vec3(1.0);
#endif
    vec3 color = base.rgb * (tint * lightAt(n, vShadow) + uEmission);
    fragColor = vec4(withFog(color, vWorld), base.a);
}
)";

// Crop tufts: one mesh for all, and every instance turned, stretched and tinted by a hash of where
// it stands; the blades sway and darken toward the base; all the light is worked out here.
const char* kFoliageVertexMain = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowTexel;
uniform float uTime;
out vec4 vColor;

float hash(vec2 p, vec2 k, float m) { return fract(sin(dot(p, k)) * m); }

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    float turn = hash(aModel3.xz, vec2(12.9898, 78.233), 43758.5453) * 6.2831853;
    float variety = hash(aModel3.xz, vec2(39.346, 11.135), 24634.6345);
    mat2 r = mat2(cos(turn), -sin(turn), sin(turn), cos(turn));
    vec3 local = vec3(r * aPosition.xz, aPosition.y * (0.85 + 0.3 * variety)).xzy;
    vec3 localNormal = vec3(r * aNormal.xz, aNormal.y).xzy;
    vec4 world = model * vec4(local, 1.0);
    vec3 n = normalize(worldNormal(mat3(model), localNormal));
    // A gentle sway that grows toward the tips, and a darker base; cut stubble is all base.
    float above = max(world.y - aModel3.y, 0.0);
    float phase = uTime * 1.7 + world.x * 0.31 + world.z * 0.23;
    world.xz += vec2(sin(phase), sin(phase * 0.83 + 1.3) * 0.7) * 0.08 * above * above;
    float shade = mix(0.45, 1.0, smoothstep(0.0, 0.7, above)) * (0.92 + 0.16 * variety);
    vec3 tint = mix(vec3(1.05, 1.0, 0.86), vec3(0.93, 0.96, 1.04), variety);
    vec3 shadowCoord = shadowCoordOf(world.xyz, n, uTowardSun, uShadowTexel, uLightViewProjection);
    vec3 color = aColor.rgb * tint * shade * groundVariation(world.xyz, n, aColor.rgb) * lightAt(n, shadowCoord);
    vColor = vec4(withFog(color, world.xyz), aColor.a);
    gl_Position = uViewProjection * world;
}
)";

// No normal reaches this stage, so both sides of a blade show the same light, and overlapping
// blades cost little per pixel.
const char* kFoliageFragmentMain = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Positions come from the model matrix alone, as in the lit vertex shader. A displacement added
// there has to be repeated here, or shadows would part from their meshes.
const char* kDepthVertexMain = R"(
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

}  // namespace

// kLighting stays out of this text: it declares uTowardSun, as kLitVertexMain does, and a second
// declaration in one shader is an error.
std::string litVertexShader() { return std::string(kMeshInputs) + kShadowCoord + kLitVertexMain; }
// The defines must precede the code that tests them, and each needs its line break. GROUND_TINT
// compiles in the call to groundVariation(), which goes by how far green exceeds the larger of red
// and blue: (0.3, 0.5, 0.2) leads by 0.2 and takes the full tint, (0.8, 0.7, 0.3) takes none.
std::string litFragmentShader(bool groundTint, bool textured) {
    return std::string(groundTint ? "#define GROUND_TINT\n" : "") + (textured ? "" : "#define UNTEXTURED\n") + kLighting + kLitFragmentMain;
}
std::string foliageVertexShader() { return std::string(kMeshInputs) + kLighting + kShadowCoord + kFoliageVertexMain; }
std::string foliageFragmentShader() { return kFoliageFragmentMain; }
std::string depthVertexShader() { return std::string(kMeshInputs) + kDepthVertexMain; }
// Depth is written without any fragment output, so an empty main() is enough.
std::string depthFragmentShader() { return "void main() {}\n"; }
// Whoever joins this to a shader must set its uniforms and not declare them again. lightAt() wants
// a unit normal and coordinates from shadowCoordOf(). Its depth bias grows with the slant: 0.35 of
// uShadowMapTexel facing the sun, 0.85 at 45 degrees and at most 3.35. Points beyond the map's
// edges count as sunlit.
std::string sunLightingFunctions() { return kLighting; }
// These functions take all they need as arguments and declare no uniforms, so they can join any
// shader. The offset along the normal is 0.6 shadow texels where the sun is straight on and 2
// where it only grazes. worldNormal() keeps normals square to a stretched surface: with x scaled
// by 2, (1, 1, 0) becomes (0.5, 1, 0). The result is not unit length, and the 1e-8 floor prevents
// a division by zero on a flattened axis.
std::string shadowCoordFunctions() { return kShadowCoord; }

}  // namespace engine
