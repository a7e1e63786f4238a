/*
 * Holds the GLSL sources of the GL backend as string constants and turns them into linked
 * programs. One entry point picks a fixed pair of stages by kind; the other builds a surface
 * program by setting #define lines, made from feature bits, ahead of one shared fragment source.
 * Both compile each stage and hand the two shader objects to the linking step, which disposes of
 * them whatever happens. A failure is logged and comes out as program name 0. Nothing is cached
 * here, so the caller keeps and deletes the program, and a GL context must be current during the
 * call.
 */
#include "platform/render/gl_shaders.h"

#include "platform/core/log.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <epoxy/gl.h>

namespace engine {
namespace {

// Surfaces: Standard (lit), Unlit and Transparent share one source; the features a draw needs (lighting,
// main texture, emission, the baked and the moving shadows, lamps, fog) are compiled into a program of their
// own. The sun's two shadow maps are sampled with hardware comparison and 2 × 2 bilinear PCF. Every draw is
// instanced: each instance's model and normal matrices come from the "Instances" block.
constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
struct Instance {
    mat4 model;
    mat4 normal;
};
layout(std140) uniform Instances {
    Instance uInstances[128];
};
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform mat4 uBakedLookup;
uniform vec4 uMainST;
uniform float uShadowNormalOffset;
uniform float uBakedNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out vec3 vBaked;
void main() {
    vec4 world = uInstances[gl_InstanceID].model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(uInstances[gl_InstanceID].normal) * aNormal);
    vUv = aUv * uMainST.xy + uMainST.zw;
    vColor = aColor;
    // Pushing the lookup point off the surface along its normal keeps lit faces free of acne. Both maps
    // are orthographic: their w is 1, and the lookups' halving is done here, once a vertex.
    vLight = (uLightViewProjection * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    vBaked = (uBakedLookup * vec4(world.xyz + vNormal * uBakedNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// The surface's features are compiled in, not switched by uniforms: the software rasteriser runs every
// branch of a fragment shader for every fragment, so a lookup behind a uniform that is off costs as much as
// one that is on. The program of each feature set is built when a draw first needs it.
constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec3 vBaked;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uBakedMap;
uniform vec4 uBakedWindow;
uniform vec4 uColor;
uniform vec3 uEmissionColor;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uEye;
out vec4 fragColor;

#ifdef LIGHTS
// Per lamp: position and 1 / range² (a); colour and the cosine of half the cone (b; below -1 for a
// point light); direction and 1 / (cosine of the full-strength cone - that of the cone) (c).
uniform vec4 uLightA[MAX_LIGHTS];
uniform vec4 uLightB[MAX_LIGHTS];
uniform vec4 uLightC[MAX_LIGHTS];

// The lamps' light on a surface. The light wraps a little round the surface (a lamp low over a road still
// lights it, as a headlight's beam does) and falls smoothly to nothing at the lamp's range.
vec3 lampLight(vec3 n) {
    vec3 sum = vec3(0.0);
    // A fixed count, unrolled by the compiler with each lamp's uniforms at a known place: the software
    // rasteriser fetches an array element picked by a loop counter lane by lane. Unused lamps are black.
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        vec3 toLamp = uLightA[i].xyz - vWorld;
        float d2 = max(dot(toLamp, toLamp), 1e-4);
        float fall = clamp(1.0 - d2 * uLightA[i].w, 0.0, 1.0);
        vec3 l = toLamp * inversesqrt(d2);
        float cone = clamp((dot(-l, uLightC[i].xyz) - uLightB[i].w) * uLightC[i].w, 0.0, 1.0);
        float wrap = clamp(dot(n, l) * 0.6 + 0.4, 0.0, 1.0);
        sum += uLightB[i].rgb * (fall * fall * cone * wrap);
    }
    return sum;
}
#endif

// One bilinear comparison each: four texels weighed by where the point falls between them. The maps have
// one level: naming it spares the rasteriser working out a level of detail for every lookup.
#ifdef SHADOWS
// The static shapes' baked shadow. The map wraps round, so a point outside the tiles it holds now would
// read another tile's depths: such a point is in full light, as it was past the edge of a single map.
float bakedVisibility() {
    vec3 p = vBaked;
    if (p.x <= uBakedWindow.x || p.x >= uBakedWindow.z || p.y <= uBakedWindow.y || p.y >= uBakedWindow.w ||
        p.z >= 1.0)
        return 1.0;
    return textureLod(uBakedMap, p, 0.0);
}
#endif

#ifdef MOVING_SHADOWS
// The shadow of what moves, from the small map drawn every frame round those casters.
float movingVisibility() {
    vec3 p = vLight;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    return textureLod(uShadowMap, p, 0.0);
}
#endif

void main() {
#ifdef TEXTURED
    vec4 base = texture(uMainTex, vUv) * uColor * vColor;
#else
    vec4 base = uColor * vColor;
#endif
    vec3 colour = base.rgb;
#ifdef LIT
    vec3 normal = normalize(vNormal);
    float facing = max(dot(normal, -uSunDirection), 0.0);
    float visible = 1.0;
#ifdef SHADOWS
    visible = bakedVisibility();
#endif
#ifdef MOVING_SHADOWS
    visible = min(visible, movingVisibility());
#endif
    float shadow = facing > 0.0 ? mix(1.0, visible, uShadowStrength) : 1.0;
#ifdef LIGHTS
    colour = base.rgb * (uAmbient + uSunColor * facing * shadow + lampLight(normal));
#else
    colour = base.rgb * (uAmbient + uSunColor * facing * shadow);
#endif
#endif
#ifdef EMISSION
    colour += texture(uEmissionMap, vUv).rgb * uEmissionColor;
#endif
#if FOG != 0
    float d = length(vWorld - uEye);
#if FOG == 1
    float f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);
#elif FOG == 2
    float f = exp(-uFogParams.x * d);
#else
    float f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
#endif
    colour = mix(uFogColor, colour, clamp(f, 0.0, 1.0));
#endif
    fragColor = vec4(colour, base.a);
}
)";

// Depth-only pass from the light's view. The normal matrix goes unread but must stay in the block:
// under std140 an instance takes 64 + 64 = 128 bytes, the same stride as in the surface shader.
// Without it the stride would be 64, and instance 1 would read instance 0's normal matrix from a
// buffer filled for both shaders. 128 instances come to 16384 bytes, the smallest uniform block
// limit that GL 3.3 guarantees, so a larger array might not link everywhere.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
struct Instance {
    mat4 model;
    mat4 normal;
};
layout(std140) uniform Instances {
    Instance uInstances[128];
};
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (uInstances[gl_InstanceID].model * vec4(aPosition, 1.0));
}
)";

// Empty because the fixed pipeline writes the depth by itself. No texture or alpha is read, so a
// caster's shadow is that of its whole geometry, with no cut-outs.
constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the viewport; the sky and the blit both use it.
constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The full-screen triangle lies at depth 1, so over a depth buffer cleared to 1 the sky passes
// only with a less-or-equal test. Each pixel is taken back to the far plane, divided by w and made
// a direction from the eye. The square root moves most of the gradient close to the horizon: at
// dir.y = 0.25 the colour is already halfway to the zenith. The sun's glow falls fast, to about
// 0.22 of its strength at 5 degrees off its centre.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExposure;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 colour = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uGround, sqrt(-dir.y));
    colour += uSunColor * pow(max(dot(dir, -uSunDirection), 0.0), 400.0);
    fragColor = vec4(colour * uExposure, 1.0);
}
)";

// Stretches the whole source over the viewport. At equal sizes pixels meet texel centres: in a
// target 4 wide, the first pixel's centre is at -0.75, which gives u = 0.125, the centre of the
// first of 4 texels. The tint scales alpha too.
constexpr const char* kBlitFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uSource;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    fragColor = texture(uSource, vNdc * 0.5 + 0.5) * uTint;
}
)";

// Positions share the unit of uScreen and y grows upwards: on an 800 x 600 screen, (0, 0) lands at
// the bottom left corner and (400, 150) at (0, -0.5). Every vertex has the same depth, so what
// lies on top must come from the order of drawing.
constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colour is not multiplied by alpha here, which is what straight-alpha blending expects. The two
// alphas do multiply: 0.5 in the texel and 0.5 in the vertex give 0.25. A plain coloured shape
// needs a white texel bound to keep its colour.
constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Compiles one stage from pieces that GL reads as a single text in the given order, so the first
// piece must open with the #version line. The caller owns the returned shader; on failure the log
// gets the driver's message and the result is 0.
GLuint compile(GLenum stage, std::initializer_list<const char*> sources, Log& log) {
    const GLuint shader = glCreateShader(stage);
    // glShaderSource takes an array of pointers and copies the text before it returns, so the
    // pieces need to live only for this call. The null lengths mean that each piece ends at its
    // zero byte.
    const std::vector<const char*> parts(sources);
    glShaderSource(shader, GLsizei(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and may be 0 when the driver has no message. At
    // least one zeroed char keeps the text below a valid, perhaps empty, string.
    std::vector<char> text(std::size_t(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    log.error("RENDER", std::string("shader did not compile: ") + text.data());
    glDeleteShader(shader);
    return 0;
}

/// Links the two stages into a program and lets go of them; 0 when either is missing or linking fails.
GLuint link(GLuint vs, GLuint fs, Log& log) {
    // One stage may have compiled while the other failed, and it would leak if not deleted here.
    // glDeleteShader ignores 0, so neither needs a test.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: it lives until the program that holds it is
    // deleted. Doing it before the status check covers both outcomes, and the glDeleteProgram on
    // failure then frees the shaders as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(std::size_t(length > 1 ? length : 1));
    glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
    log.error("RENDER", std::string("shader program did not link: ") + text.data());
    glDeleteProgram(program);
    return 0;
}

} // namespace

// Starts from the full-screen triangle and the sky, and each case replaces only what differs, so
// Sky changes nothing and Blit keeps the vertex stage. A new kind without its own case would
// silently build the sky program.
std::uint32_t buildGlProgram(GlProgramKind kind, Log& log) {
    const char* vertex = kFullScreenVertex;
    const char* fragment = kSkyFragment;
    switch (kind) {
    case GlProgramKind::ShadowDepth:
        vertex = kShadowVertex;
        fragment = kShadowFragment;
        break;
    case GlProgramKind::Sky:
        break;
    case GlProgramKind::Blit:
        fragment = kBlitFragment;
        break;
    case GlProgramKind::Overlay:
        vertex = kOverlayVertex;
        fragment = kOverlayFragment;
        break;
    }
    // Both stages are compiled before link sees either, so one run logs the errors of both.
    return link(compile(GL_VERTEX_SHADER, {vertex}, log), compile(GL_FRAGMENT_SHADER, {fragment}, log), log);
}

// Every distinct set of bits gives its own program, and each call compiles anew, so the caller
// should keep the result per set.
std::uint32_t buildGlSurfaceProgram(std::uint32_t features, Log& log) {
    // GLSL wants #version ahead of everything else and the defines ahead of their first use, which
    // is why the shared fragment source carries no version line of its own.
    std::string defines = "#version 330 core\n";
    if (features & kGlSurfaceLit)
        defines += "#define LIT\n";
    if (features & kGlSurfaceTextured)
        defines += "#define TEXTURED\n";
    if (features & kGlSurfaceEmission)
        defines += "#define EMISSION\n";
    // The two shadow bits take effect only together with the lit bit, as main calls the lookups
    // inside its LIT section. Without it the functions are compiled but not called.
    if (features & kGlSurfaceShadows)
        defines += "#define SHADOWS\n";
    if (features & kGlSurfaceMovingShadows)
        defines += "#define MOVING_SHADOWS\n";
    // lampLight is called only from the LIT section, so unlit surfaces drop it. The count sizes
    // the uniform arrays and the loop, so slots without a lamp must be filled with black. For a
    // lamp of range 10, a is 0.01: at distance 5 the fall is 1 - 25 * 0.01 = 0.75, squared to
    // about 0.56.
    if ((features & kGlSurfaceLights) && (features & kGlSurfaceLit))
        defines += "#define LIGHTS\n#define MAX_LIGHTS " + std::to_string(kGlMaxLights) + "\n";
    // Always defined, since the source tests its value: 0 leaves fog out, 1 is linear, 2
    // exponential and any other value exponential squared. Linear fog from 10 to 50 gives (50 -
    // 20) / 40 = 0.75 at distance 20, so three quarters of the surface colour remain.
    defines += "#define FOG " + std::to_string(glSurfaceFog(features)) + "\n";
    // The vertex stage gets no defines and writes the same outputs for every feature set, so it
    // fits any fragment variant, at the price of working out both shadow lookups even where
    // neither is read.
    return link(compile(GL_VERTEX_SHADER, {kSurfaceVertex}, log),
                compile(GL_FRAGMENT_SHADER, {defines.c_str(), kSurfaceFragment}, log), log);
}

} // namespace engine
