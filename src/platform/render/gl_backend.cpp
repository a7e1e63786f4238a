/*
 * Draws the game's 3D views, UI overlay and image copies with OpenGL. A frame runs from
 * beginFrame, which sizes and clears the buffers, through drawView for each camera and drawOverlay
 * for the UI, to endFrame. Within a view, the draw lists are cut into instanced runs whose
 * matrices go up in one buffer; then the shadow maps are refreshed where their content changed,
 * and then the surfaces, sky and transparent items are drawn. State holds the GL objects together
 * with a record of what is bound, which each view starts by forgetting, because other methods bind
 * directly.
 */
#include "platform/render/gl_backend.h"

#include "platform/core/log.h"
#include "platform/render/baked_shadow.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_resources.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/null_backend.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_view.h"
#include "platform/render/shadow_fit.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

// Uniform locations of one surface program. surfaceProgram fills this by position, so the order of
// the fields here must match the order of the names there; a swap would still compile and send
// values to the wrong uniform. A uniform that a variant does not have gets location -1, and GL
// ignores writes to it.
struct SurfaceUniforms {
    GLint viewProjection, lightViewProjection, bakedLookup, mainST, shadowNormalOffset, bakedNormalOffset,
        bakedWindow;
    GLint color, emissionColor, ambient, sunDirection, sunColor, shadowStrength, fogColor, fogParams, eye;
    GLint lightA, lightB, lightC;
};

// drawView packs the view's lamps into arrays of kGlMaxLights and drops whatever does not fit, so
// a view that chose more lamps would silently lose the last ones.
static_assert(kMaxLocalLights <= kGlMaxLights, "a view may choose more lamps than a surface program lights");

/// A surface program of one feature set, built on first use.
struct SurfaceProgram {
    // Set before the build, so a variant that failed is not compiled again for each run that asks
    // for it; program stays 0 and its runs are skipped.
    bool tried = false;
    GLuint program = 0;
    SurfaceUniforms uniforms{};
    std::uint64_t view = 0; ///< the view whose uniforms it holds
};

/// The uniforms every surface program of a view shares.
struct ViewUniforms {
    glm::mat4 viewProjection{1}, lightViewProjection{1}, bakedLookup{1};
    glm::vec4 bakedWindow{0};
    float shadowNormalOffset = 0, bakedNormalOffset = 0, shadowStrength = 0;
    glm::vec3 ambient{0}, sunDirection{0}, sunColor{0}, fogColor{0}, fogParams{0}, eye{0};
    std::uint32_t fogFeatures = 0; ///< the fog mode's kGlSurface… bits
    int lightCount = 0;            ///< the view's lamps, packed as the surface program reads them
    std::array<glm::vec4, kGlMaxLights> lightA{}, lightB{}, lightC{};
};

/// What the moving casters' map was last drawn from: the same again draws the same depths.
struct ShadowCaster {
    // The number the mesh's GL handle carries in its upload field; it stands for the geometry in
    // the comparison, so the vertices themselves need not be compared.
    std::uint64_t upload = 0;
    int subMesh = 0;
    glm::mat4 model{1};
    bool operator==(const ShadowCaster&) const = default;
};
// Compared exactly, floats included, with the casters in list order: the slightest movement, or
// the same casters in another order, makes the map be drawn again. A default value has size 0,
// which no wanted content has, since the moving map is at least 256 texels wide.
struct ShadowContent {
    glm::mat4 viewProjection{1};
    glm::ivec4 texels{0};
    int size = 0;
    std::vector<ShadowCaster> casters;
    bool operator==(const ShadowContent&) const = default;
};

/// One instanced draw: `count` items from `first` of a list, their matrices at `offset` of the block.
struct Run {
    std::size_t first = 0;
    std::size_t count = 0;
    GLintptr offset = 0;
};

/// What one slot of the baked map holds: a tile, drawn from the static casters of one signature (0:
/// nothing yet).
struct BakedSlot {
    // Kept beside the signature because tiles share slots as the map wraps: a matching signature
    // alone could belong to another tile that uses the same slot.
    glm::ivec2 tile{0};
    std::uint64_t signature = 0;
};

/// A tile to bake this view: its static casters and their instanced runs.
struct TileBake {
    glm::ivec2 tile{0};
    std::vector<DrawItem> items;
    std::vector<Run> runs;
};

/// Bits of a draw item's shadow lookups.
constexpr std::uint8_t kBakedLookup = 1;
// The two bits are independent, so an item carries 0 to 3. buildRuns splits runs where the value
// differs, and drawRuns turns each bit into a shader feature.
constexpr std::uint8_t kMovingLookup = 2;

/// The baked map's texels on a side for a graphics quality's shadow map size, and the moving map's.
int bakedMapSize(int quality) {
    // A quality of 2048 gives 2048 texels, 256 is raised to 512 and 8192 is lowered to 4096.
    return std::clamp(quality, 512, 4096);
}
int movingMapSize(int quality) {
    // Half the quality's size, within bounds: 2048 gives 1024, while 300 gives 150 and is raised
    // to 256.
    return std::clamp(quality / 2, 256, 2048);
}

/// One number for the static casters and the sun they are baked from: any change to either bakes anew.
class Signature {
public:
    // Mixes the value in byte by byte, xor first and then multiply, so the order of the calls
    // counts as well as the values. The raw bytes are read, so T must be a plain type without
    // padding or pointers; padding could differ between equal values and cause needless bakes.
    template <typename T> void add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
    }
    // Setting the lowest bit turns a hash of 0 into 1. Empty slots carry signature 0, and a real 0
    // would make planBakes take an empty slot for a baked one at tile (0, 0).
    std::uint64_t value() const { return m_hash | 1; } ///< never 0, which is an empty slot
private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

// Filled by position in the constructor, so the fields must keep the order of the names listed
// there.
struct SkyUniforms {
    GLint inverseViewProjection, eye, zenith, horizon, ground, exposure, sunDirection, sunColor;
};

GLint uniform(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// The other shader kinds get neither sun, lamps nor shadow lookups: materialFeatures leaves out
// the lit bit, and drawView gives their items no shadow flags.
bool litMaterial(const Material& m) {
    return m.shader() == ShaderKind::Standard || m.shader() == ShaderKind::Transparent;
}

/// The features a material's surface program needs, shadows and fog left out.
std::uint32_t materialFeatures(const Material& m) {
    return (litMaterial(m) ? kGlSurfaceLit : 0) | (m.mainTexture() ? kGlSurfaceTextured : 0) |
           (m.isKeywordEnabled("_EMISSION") ? kGlSurfaceEmission : 0);
}

} // namespace

struct GlBackend::State {
    Log& log;
    Window& window;
    std::string device; ///< GL_RENDERER
    // Passed to glMesh, glTexture and glTarget along with each request, and drained at the start
    // of a frame and in the destructor, where GL calls can be made.
    std::shared_ptr<GlReleaseQueue> queue = std::make_shared<GlReleaseQueue>();
    bool ready = false;
    bool s3tc = false;
    bool reportedError = false;
    GLuint shadow = 0, sky = 0, blit = 0, overlay = 0;
    std::array<SurfaceProgram, kGlSurfaceVariants> surfaces{};
    ViewUniforms viewUniforms;
    // Goes up by one for each view drawn. A program whose view number equals it already holds this
    // view's uniforms. The first view has number 1, so a newly built program, at 0, counts as
    // stale.
    std::uint64_t viewSerial = 0;
    SkyUniforms skyUniforms{};
    GLint shadowLightViewProjection = -1, blitTint = -1, overlayScreen = -1;
    GLuint white = 0;
    // Holds no attributes. The sky and blit triangles are drawn without vertex buffers, yet a core
    // profile still demands a bound vertex array.
    GLuint emptyVao = 0;
    GLuint shadowFbo = 0, shadowMap = 0;
    int shadowMapSize = 0;                   ///< texels on a side of shadowMap (the moving map) as allocated
    ShadowContent shadowDrawn, shadowWanted; ///< what the map holds (size 0: nothing usable), what is needed
    GLuint bakedFbo = 0, bakedMap = 0;
    int bakedMapSize = 0; ///< texels on a side of bakedMap as allocated
    std::array<BakedSlot, BakedShadowLayout::kTiles * BakedShadowLayout::kTiles> bakedSlots{};
    std::vector<TileBake> bakes; ///< this view's tiles to bake, the first bakeCount of them
    std::size_t bakeCount = 0;
    std::vector<Bounds> casterLight; ///< this view's moving casters' light-space bounds
    std::uint64_t meshUploads = 0;
    /// The scene buffer of a render scale: cameras drawing to the screen draw here, and resolveScene
    /// stretches it over the window's frame. sceneSize 0 × 0: none, they draw to the window's.
    GLuint sceneFbo = 0, sceneColour = 0, sceneDepth = 0;
    glm::ivec2 sceneSize{0};
    glm::ivec2 wantedSceneSize{0};
    bool sceneDirty = false; ///< drawn into this frame and not yet stretched onto the window
    GLuint overlayVao = 0, overlayVbo = 0;
    GLsizeiptr overlayCapacity = 0; ///< bytes of overlayVbo's store
    std::vector<UiVertex> overlayVertices;

    // Instancing: every view's matrices go up in one store of the instance buffer, and each draw binds
    // its window of it.
    GLuint instanceUbo = 0;
    GLint uboAlignment = 256;
    // The bytes of all runs of the current view: baked tiles, moving casters, opaque and
    // transparent. Run offsets point into it, so it is cleared once per view and uploaded after
    // the last buildRuns.
    std::vector<std::uint8_t> instanceData;
    std::vector<DrawItem> shadowItems;
    std::vector<Run> shadowRuns, opaqueRuns, transparentRuns;
    /// Per item of the view's lists: 1 where its lookups can land in the shadow map.
    std::vector<std::uint8_t> opaqueShadowed, transparentShadowed;

    // What is bound, so that nothing is set twice; reset at the start of each view.
    GLuint boundProgram = 0, boundVao = 0;
    static constexpr GLenum kNoUnit = 0xFFFF; ///< not known: the next bind selects its unit
    GLenum activeUnit = kNoUnit;
    std::array<GLuint, 4> boundTexture{};
    GLintptr boundInstances = -1;
    const Material* boundMaterial = nullptr;
    BackendCounts counts;

    State(Log& l, Window& w) : log(l), window(w) {}

    // Makes the next bind of each kind go through to GL. Needed wherever GL was called directly,
    // since a stale record would skip a bind that is really needed and draw with the wrong
    // program, texture or matrices.
    void forgetBindings() {
        boundProgram = boundVao = 0;
        activeUnit = kNoUnit;
        boundTexture = {};
        boundInstances = -1;
        boundMaterial = nullptr;
    }
    void useProgram(GLuint program) {
        if (program == boundProgram)
            return;
        glUseProgram(program);
        boundProgram = program;
        // Colour, texture scale and emission are uniforms of the program, so a material set on the
        // previous program means nothing to the new one and has to be sent again.
        boundMaterial = nullptr;
        ++counts.stateChanges;
    }
    void bindVao(GLuint vao) {
        if (vao == boundVao)
            return;
        glBindVertexArray(vao);
        boundVao = vao;
        ++counts.stateChanges;
    }
    // For textures already on the GPU, such as the shadow maps. The unit is switched only when a
    // bind really happens, so the active unit may differ from the one asked for after an early
    // return.
    void bindTexture(int unit, GLuint texture) {
        if (boundTexture[std::size_t(unit)] == texture)
            return;
        if (activeUnit != GLenum(unit)) {
            glActiveTexture(GL_TEXTURE0 + GLenum(unit));
            activeUnit = GLenum(unit);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture[std::size_t(unit)] = texture;
        ++counts.stateChanges;
    }
    /// Uploading a texture binds it to the active unit, so the unit is chosen first.
    void bindMaterialTexture(int unit, const Texture* texture) {
        if (activeUnit != GLenum(unit)) {
            glActiveTexture(GL_TEXTURE0 + GLenum(unit));
            activeUnit = GLenum(unit);
        }
        // textureOf may upload here and so change the unit's binding behind the record's back.
        // That is why this bind is made without comparing first, and the record is written after
        // it.
        const GLuint name = textureOf(texture);
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture[std::size_t(unit)] = name;
        ++counts.stateChanges;
    }
    // Shows the shader one block-sized window of the instance buffer at binding point 0, the point
    // each program's Instances block is tied to. The offset must be a multiple of uboAlignment,
    // which buildRuns sees to.
    void bindInstances(GLintptr offset) {
        if (offset == boundInstances)
            return;
        glBindBufferRange(GL_UNIFORM_BUFFER, 0, instanceUbo, offset, kGlInstanceBlockBytes);
        boundInstances = offset;
        ++counts.stateChanges;
    }
    void ensureShadowMap(int size);
    void ensureBakedMap(int size);
    /// Gives a depth texture its size and format and hangs it on its frame buffer.
    void allocateDepthTarget(GLuint texture, GLuint fbo, GLint format, GLenum type, int size,
                             const char* incomplete);
    /// The slots of `tiles` that do not hold this signature's depths yet, with the static casters each
    /// needs, into bakes.
    void planBakes(const RenderView& view, const BakedShadowLayout& layout, const TileRange& tiles,
                   std::uint64_t signature);
    void drawBakes(const BakedShadowLayout& layout, std::uint64_t signature);
    void allocateScene(glm::ivec2 size);
    void resolveScene();
    SurfaceProgram& surfaceProgram(std::uint32_t features);
    /// Binds the surface program of these features with the current view's uniforms; false when it
    /// could not be built.
    bool useSurface(std::uint32_t features);
    void buildRuns(const std::vector<DrawItem>& items, const std::vector<std::uint8_t>* shadowed,
                   std::vector<Run>& runs);
    void uploadInstances();
    void drawRuns(const std::vector<DrawItem>& items, const std::vector<std::uint8_t>& shadowed,
                  const std::vector<Run>& runs);
    void drawDepthRuns(const std::vector<DrawItem>& items, const std::vector<Run>& runs);
    /// Some item of the run lies within the reach of one of the view's lamps.
    bool withinLights(const std::vector<DrawItem>& items, const Run& run) const;
    void drawSky(const RenderView& view);
    GLuint textureOf(const Texture* texture) {
        return texture ? glTexture(*texture, queue, s3tc, white) : white;
    }
};

GlBackend::GlBackend(Log& log, Window& window) : m_state(std::make_unique<State>(log, window)) {
    State& s = *m_state;
    s.s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    if (const auto* device = glGetString(GL_RENDERER))
        s.device = reinterpret_cast<const char*>(device);
    // The four fixed programs are all built before the test below, so each one that fails can
    // report it in the same start.
    s.shadow = buildGlProgram(GlProgramKind::ShadowDepth, log);
    s.sky = buildGlProgram(GlProgramKind::Sky, log);
    s.blit = buildGlProgram(GlProgramKind::Blit, log);
    s.overlay = buildGlProgram(GlProgramKind::Overlay, log);
    // The richest surface program stands for the rest: if it builds, its simpler variants do too.
    const std::uint32_t richest = kGlSurfaceLit | kGlSurfaceTextured | kGlSurfaceEmission |
                                  kGlSurfaceShadows | kGlSurfaceMovingShadows | kGlSurfaceLights |
                                  (3u << kGlSurfaceFogShift);
    s.ready = s.surfaceProgram(richest).program && s.shadow && s.sky && s.blit && s.overlay;
    if (!s.ready) {
        // Leaving here means the remaining GL objects stay 0. drawView, blit and the drawing part
        // of drawOverlay return early while ready is false, and the destructor still works because
        // GL ignores the deletion of name 0.
        log.error("RENDER", "the GL renderer is not usable: a shader failed to build");
        return;
    }
    const GLuint k = s.sky;
    s.skyUniforms = {uniform(k, "uInverseViewProjection"),
                     uniform(k, "uEye"),
                     uniform(k, "uZenith"),
                     uniform(k, "uHorizon"),
                     uniform(k, "uGround"),
                     uniform(k, "uExposure"),
                     uniform(k, "uSunDirection"),
                     uniform(k, "uSunColor")};
    glUniformBlockBinding(s.shadow, glGetUniformBlockIndex(s.shadow, "Instances"), 0);
    glGenBuffers(1, &s.instanceUbo);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &s.uboAlignment);
    // GL may report a smaller alignment than 16, but the instances are matrices, so offsets are
    // kept at a vec4's 16 bytes at least.
    s.uboAlignment = std::max(s.uboAlignment, 16);
    s.shadowLightViewProjection = uniform(s.shadow, "uLightViewProjection");
    s.blitTint = uniform(s.blit, "uTint");
    glUseProgram(s.blit);
    glUniform1i(uniform(s.blit, "uSource"), 0);
    s.overlayScreen = uniform(s.overlay, "uScreen");
    glUseProgram(s.overlay);
    glUniform1i(uniform(s.overlay, "uTexture"), 0);

    // One white texel stands in wherever a texture is absent, so shaders can sample without a
    // special case and UI commands without a texture show their vertex colours.
    const std::uint8_t whiteTexel[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whiteTexel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &s.emptyVao);

    glGenTextures(1, &s.shadowMap);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Depth 1 is the farthest value, and the comparison is less-or-equal, so a lookup beyond the
    // map's edge finds nothing nearer to the sun and comes out fully lit.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // Makes the sampler return the result of the depth comparison rather than the depth. Together
    // with linear filtering, neighbouring results are blended, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFbo);
    s.ensureShadowMap(1024);

    // The baked map wraps round: a lookup past its edge reads the slot of the next tile on that side.
    glGenTextures(1, &s.bakedMap);
    glBindTexture(GL_TEXTURE_2D, s.bakedMap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.bakedFbo);

    glGenVertexArrays(1, &s.overlayVao);
    glGenBuffers(1, &s.overlayVbo);
    // The vertex array remembers the buffer and layout set up here, so drawOverlay has only to
    // bind it. Reallocating the buffer's store later keeps this valid, since the buffer's name
    // does not change.
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the colour bytes 0 … 255 to 0 … 1, so 255 arrives in the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Front faces wind clockwise in our left-handed world, as the meshes are built.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, window.frameBuffer());
    log.info("RENDER",
             std::string("GL renderer ready") + (s.s3tc ? ", BC1 textures stay compressed on the GPU" : ""));
}

GlBackend::~GlBackend() {
    State& s = *m_state;
    // Releases what is waiting in the queue first. All of the destructor makes GL calls, so the
    // window's context must still exist and be current.
    s.queue->drain();
    s.allocateScene({0, 0});
    const GLuint textures[] = {s.white, s.shadowMap, s.bakedMap};
    glDeleteTextures(3, textures);
    const GLuint framebuffers[] = {s.shadowFbo, s.bakedFbo};
    glDeleteFramebuffers(2, framebuffers);
    const GLuint buffers[] = {s.overlayVbo, s.instanceUbo};
    glDeleteBuffers(2, buffers);
    const GLuint arrays[] = {s.emptyVao, s.overlayVao};
    glDeleteVertexArrays(2, arrays);
    for (GLuint p : {s.shadow, s.sky, s.blit, s.overlay})
        glDeleteProgram(p);
    for (const SurfaceProgram& p : s.surfaces)
        glDeleteProgram(p.program);
}

bool GlBackend::ready() const {
    return m_state->ready;
}

glm::ivec2 GlBackend::screenSize() const {
    return m_state->window.drawableSize();
}

std::string GlBackend::device() const {
    return m_state->device;
}

BackendCounts GlBackend::counts() const {
    return m_state->counts;
}

void GlBackend::State::ensureShadowMap(int size) {
    if (size == shadowMapSize)
        return;
    // Made anew at the size the quality asks for: a smaller map costs the rasteriser less every frame.
    allocateDepthTarget(shadowMap, shadowFbo, GL_DEPTH_COMPONENT24, GL_UNSIGNED_INT, size,
                        "the shadow map's frame buffer is incomplete; shadows will be missing");
    shadowMapSize = size;
    // New storage has undefined depths. Forgetting what was drawn keeps drawView from reusing a
    // map it believes is still filled.
    shadowDrawn = {};
}

void GlBackend::State::ensureBakedMap(int size) {
    if (size == bakedMapSize)
        return;
    // Sixteen bits a texel: the rasteriser reads half the memory for every lookup, and steps of a few
    // centimetres over the town's depths are far finer than the lookups' offset from their surface.
    allocateDepthTarget(bakedMap, bakedFbo, GL_DEPTH_COMPONENT16, GL_UNSIGNED_SHORT, size,
                        "the baked shadow map's frame buffer is incomplete; static shadows will be missing");
    bakedMapSize = size;
    // Empties all slots, as their depths went with the old storage; each tile is baked again when
    // a view next reaches it.
    bakedSlots = {};
}

void GlBackend::State::allocateDepthTarget(GLuint texture, GLuint fbo, GLint format, GLenum type, int size,
                                           const char* incomplete) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, size, size, 0, GL_DEPTH_COMPONENT, type, nullptr);
    // The texture was bound to whichever unit was active, past the record, so the record of all
    // units is dropped.
    boundTexture = {};
    // The frame buffer stays bound on return. Callers must bind the one they want before drawing,
    // as drawView does for each of its passes.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment; without turning colour drawing and reading off, desktop GL
    // may call the frame buffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log.error("RENDER", incomplete);
}

void GlBackend::State::planBakes(const RenderView& view, const BakedShadowLayout& layout,
                                 const TileRange& tiles, std::uint64_t signature) {
    // The entries of bakes are kept from view to view and only counted anew, so their item and run
    // lists reuse the memory they already have.
    bakeCount = 0;
    for (int y = tiles.first.y; y <= tiles.last.y; ++y)
        for (int x = tiles.first.x; x <= tiles.last.x; ++x) {
            const glm::ivec2 tile(x, y);
            const BakedSlot& slot = bakedSlots[std::size_t(BakedShadowLayout::slot(tile))];
            // Both must match: the signature says the casters and sun are unchanged, the tile says
            // the slot was not meanwhile taken by another part of the world. With a still scene
            // and camera, each slot passes and nothing is baked.
            if (slot.signature == signature && slot.tile == tile)
                continue;
            if (bakeCount == bakes.size())
                bakes.emplace_back();
            TileBake& bake = bakes[bakeCount++];
            bake.tile = tile;
            bake.items.clear();
            // A caster draws into the tile where its outline from the sun meets the tile, a texel of room
            // on each side.
            const glm::vec4 rect = layout.tileRect(tile) + glm::vec4(-1, -1, 1, 1) * layout.texelWorld;
            // Depth along the sun is not tested, since a caster far up the light's path still
            // shadows the tile. A caster across a border goes into each tile it touches. A tile
            // without casters is still listed: its slot must be cleared of the old depths.
            for (const DrawItem& item : view.staticCasters) {
                const Bounds seen = layout.lightBounds(item.bounds);
                const glm::vec3 low = seen.min();
                const glm::vec3 high = seen.max();
                if (high.x >= rect.x && low.x <= rect.z && high.y >= rect.y && low.y <= rect.w)
                    bake.items.push_back(item);
            }
            buildRuns(bake.items, nullptr, bake.runs);
        }
}

// Must follow uploadInstances, because the runs planned by planBakes read their matrices from the
// uploaded buffer. Scissor testing is left on; the moving map's pass turns it off and the main
// pass sets its own rectangle.
void GlBackend::State::drawBakes(const BakedShadowLayout& layout, std::uint64_t signature) {
    if (bakeCount == 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, bakedFbo);
    ++counts.stateChanges;
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the sun, more on steep faces, so that a surface
    // does not shadow itself through rounding. The moving map uses the same values.
    glPolygonOffset(1.5f, 3.0f);
    useProgram(shadow);
    for (std::size_t i = 0; i < bakeCount; ++i) {
        const TileBake& bake = bakes[i];
        const glm::ivec4 texels = layout.slotTexels(bake.tile);
        glViewport(texels.x, texels.y, texels.z, texels.w);
        // glClear ignores the viewport but obeys the scissor rectangle. Without it, clearing one
        // slot would wipe the tiles baked earlier in all the others.
        glScissor(texels.x, texels.y, texels.z, texels.w);
        glClear(GL_DEPTH_BUFFER_BIT);
        const glm::mat4 projection = layout.tileProjection(bake.tile);
        glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(projection));
        drawDepthRuns(bake.items, bake.runs);
        // Recorded once the tile is drawn, so the next planBakes can skip it while the signature
        // stays the same.
        bakedSlots[std::size_t(BakedShadowLayout::slot(bake.tile))] = {bake.tile, signature};
        ++counts.bakedTiles;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Returns the variant for a set of feature bits and builds it at first request, which can happen
// in the middle of a view. A failed build returns an entry with program 0, so callers must check.
SurfaceProgram& GlBackend::State::surfaceProgram(std::uint32_t features) {
    SurfaceProgram& p = surfaces[features % kGlSurfaceVariants];
    if (p.tried)
        return p;
    p.tried = true;
    p.program = buildGlSurfaceProgram(features, log);
    if (!p.program)
        return p;
    const GLuint g = p.program;
    p.uniforms = {uniform(g, "uViewProjection"),
                  uniform(g, "uLightViewProjection"),
                  uniform(g, "uBakedLookup"),
                  uniform(g, "uMainST"),
                  uniform(g, "uShadowNormalOffset"),
                  uniform(g, "uBakedNormalOffset"),
                  uniform(g, "uBakedWindow"),
                  uniform(g, "uColor"),
                  uniform(g, "uEmissionColor"),
                  uniform(g, "uAmbient"),
                  uniform(g, "uSunDirection"),
                  uniform(g, "uSunColor"),
                  uniform(g, "uShadowStrength"),
                  uniform(g, "uFogColor"),
                  uniform(g, "uFogParams"),
                  uniform(g, "uEye"),
                  uniform(g, "uLightA"),
                  uniform(g, "uLightB"),
                  uniform(g, "uLightC")};
    glUseProgram(g);
    // Fixed texture units: 0 main, 1 emission, 2 moving shadow map, 3 baked map. drawRuns and
    // drawView bind to these numbers, and boundTexture has room for just these four.
    glUniform1i(uniform(g, "uMainTex"), 0);
    glUniform1i(uniform(g, "uEmissionMap"), 1);
    glUniform1i(uniform(g, "uShadowMap"), 2);
    glUniform1i(uniform(g, "uBakedMap"), 3);
    glUniformBlockBinding(g, glGetUniformBlockIndex(g, "Instances"), 0);
    // Samplers can be set only on the current program, so this one was made current for a moment.
    // Going back to the recorded program keeps useProgram's comparison true.
    glUseProgram(boundProgram);
    return p;
}

bool GlBackend::State::useSurface(std::uint32_t features) {
    SurfaceProgram& p = surfaceProgram(features);
    if (!p.program)
        return false;
    useProgram(p.program);
    // GL keeps uniform values in the program object, so switching back to a program already used
    // in this view needs no second upload.
    if (p.view == viewSerial)
        return true;
    const ViewUniforms& v = viewUniforms;
    const SurfaceUniforms& u = p.uniforms;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(v.lightViewProjection));
    glUniformMatrix4fv(u.bakedLookup, 1, GL_FALSE, glm::value_ptr(v.bakedLookup));
    glUniform4fv(u.bakedWindow, 1, glm::value_ptr(v.bakedWindow));
    glUniform1f(u.shadowNormalOffset, v.shadowNormalOffset);
    glUniform1f(u.bakedNormalOffset, v.bakedNormalOffset);
    glUniform3fv(u.ambient, 1, glm::value_ptr(v.ambient));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(v.sunDirection));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(v.sunColor));
    glUniform1f(u.shadowStrength, v.shadowStrength);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(v.fogColor));
    glUniform3fv(u.fogParams, 1, glm::value_ptr(v.fogParams));
    glUniform3fv(u.eye, 1, glm::value_ptr(v.eye));
    // The locations are -1 in a variant without lamps. GL would ignore the writes anyway; the test
    // saves sending three arrays for nothing.
    if (u.lightA >= 0) {
        glUniform4fv(u.lightA, kGlMaxLights, glm::value_ptr(v.lightA[0]));
        glUniform4fv(u.lightB, kGlMaxLights, glm::value_ptr(v.lightB[0]));
        glUniform4fv(u.lightC, kGlMaxLights, glm::value_ptr(v.lightC[0]));
    }
    p.view = viewSerial;
    ++counts.stateChanges;
    return true;
}

// Joins neighbouring items that can share one instanced draw and appends their matrices to
// instanceData. The list is not sorted: A A B A gives the runs A×2, B, A, so transparent items
// keep the order they came in. It must run before uploadInstances.
void GlBackend::State::buildRuns(const std::vector<DrawItem>& items,
                                 const std::vector<std::uint8_t>* shadowed, std::vector<Run>& runs) {
    // Without flags the run is for the shadow map, where only the shape matters.
    const bool depthOnly = shadowed == nullptr;
    const auto sameDraw = [&](std::size_t a, std::size_t b) {
        return items[a].mesh == items[b].mesh && items[a].subMesh == items[b].subMesh &&
               (depthOnly || (items[a].material == items[b].material && (*shadowed)[a] == (*shadowed)[b]));
    };
    runs.clear();
    for (std::size_t i = 0; i < items.size();) {
        std::size_t end = i + 1;
        while (end < items.size() && end - i < std::size_t(kGlMaxInstances) && sameDraw(i, end))
            ++end;
        const auto align = std::size_t(uboAlignment);
        // Rounds up to the next allowed offset: with an alignment of 256 and 384 bytes used, (384
        // + 255) / 256 * 256 gives 512.
        const std::size_t offset = (instanceData.size() + align - 1) / align * align;
        instanceData.resize(offset + (end - i) * kGlInstanceBytes);
        for (std::size_t k = i; k < end; ++k) {
            std::uint8_t* to = instanceData.data() + offset + (k - i) * kGlInstanceBytes;
            std::memcpy(to, glm::value_ptr(items[k].model), 64);
            if (!depthOnly) {
                // Normals need the inverse transpose to stay upright on unevenly scaled models: a
                // scale of (2, 1, 1) gives (0.5, 1, 1). It is widened to a mat4 to fill 64 bytes
                // in the instance's layout; depth passes leave it out.
                const glm::mat4 normal(glm::transpose(glm::inverse(glm::mat3(items[k].model))));
                std::memcpy(to + 64, glm::value_ptr(normal), 64);
            }
        }
        runs.push_back({i, end - i, GLintptr(offset)});
        i = end;
    }
}

// Called once per view, after all runs are built and before the first draw, because the bakes, the
// moving map and the surfaces read from the same store.
void GlBackend::State::uploadInstances() {
    if (instanceData.empty())
        return;
    glBindBuffer(GL_UNIFORM_BUFFER, instanceUbo);
    // A fresh store (the last one may still be read by queued draws) with room for a whole block after
    // the last run's window.
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(instanceData.size()) + kGlInstanceBlockBytes, nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(instanceData.size()), instanceData.data());
    // The recorded offset belonged to the old store. Offset 0 is common to most views' first run,
    // and a match would skip the bind to the new one.
    boundInstances = -1;
    ++counts.stateChanges;
}

// Frees the old scene buffer and makes one of the given size; a size of zero only frees. sceneFbo
// and sceneSize are both zero afterwards unless the new buffer is complete, and the other methods
// test sceneFbo to know where to draw.
void GlBackend::State::allocateScene(glm::ivec2 size) {
    if (sceneFbo) {
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteTextures(1, &sceneColour);
        glDeleteRenderbuffers(1, &sceneDepth);
        sceneFbo = sceneColour = sceneDepth = 0;
    }
    sceneSize = {0, 0};
    if (size.x <= 0 || size.y <= 0)
        return;
    glGenTextures(1, &sceneColour);
    glBindTexture(GL_TEXTURE_2D, sceneColour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    forgetBindings();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log.error("RENDER", "the scaled scene's frame buffer is incomplete; drawing at the window's size");
        glBindFramebuffer(GL_FRAMEBUFFER, window.frameBuffer());
        // Calls itself once with no size to free the incomplete objects, after which cameras draw
        // straight to the window.
        allocateScene({0, 0});
        return;
    }
    sceneSize = size;
    glBindFramebuffer(GL_FRAMEBUFFER, window.frameBuffer());
}

// Runs from both drawOverlay and endFrame, and the dirty flag lets only the first of them copy. In
// drawOverlay it must come before the UI, which would otherwise be covered by the stretched scene.
void GlBackend::State::resolveScene() {
    if (!sceneDirty)
        return;
    sceneDirty = false;
    const glm::ivec2 size = window.drawableSize();
    // A blit obeys the scissor test, so a rectangle left on would cut off part of the picture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.frameBuffer());
    glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, window.frameBuffer());
}

void GlBackend::setSceneSize(glm::ivec2 size) {
    // Only noted here; beginFrame acts on it, so the buffer does not change size while a frame is
    // being drawn.
    m_state->wantedSceneSize = size;
}

void GlBackend::beginFrame() {
    State& s = *m_state;
    s.counts = {};
    s.queue->drain();
    const glm::ivec2 size = s.window.drawableSize();
    // A scene buffer only where it differs from the window: at 100 % the cameras draw straight on.
    glm::ivec2 wanted = glm::clamp(s.wantedSceneSize, glm::ivec2(0), size * 2);
    // In a 1280 × 720 window, 960 × 540 gets a buffer, 4000 × 3000 is first cut to 2560 × 1440,
    // and 1280 × 720 or a zero side means none.
    if (wanted == size || wanted.x <= 0 || wanted.y <= 0)
        wanted = {0, 0};
    if (s.ready && wanted != s.sceneSize)
        s.allocateScene(wanted);
    s.sceneDirty = false;
    // Clears obey both the scissor rectangle and the depth mask. A view whose last draw was the
    // sky leaves depth writing off, so both are set before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    if (s.sceneFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFbo);
        glViewport(0, 0, s.sceneSize.x, s.sceneSize.y);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.frameBuffer());
    glViewport(0, 0, size.x, size.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws each run with the state of its first item, which stands for the rest because buildRuns
// joined only equal ones. Runs whose sub-mesh is missing or empty, or whose program failed to
// build, are skipped without touching the others.
void GlBackend::State::drawRuns(const std::vector<DrawItem>& items, const std::vector<std::uint8_t>& shadowed,
                                const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const DrawItem& item = items[run.first];
        const Material& m = *item.material;
        const GlMeshHandle& mesh = glMesh(*item.mesh, queue, meshUploads);
        const auto sub = std::size_t(item.subMesh);
        if (sub >= mesh.subMeshCount.size() || mesh.subMeshCount[sub] == 0)
            continue;
        const std::uint8_t lookups = shadowed[run.first];
        std::uint32_t features = materialFeatures(m) | viewUniforms.fogFeatures |
                                 (lookups & kBakedLookup ? kGlSurfaceShadows : 0) |
                                 (lookups & kMovingLookup ? kGlSurfaceMovingShadows : 0);
        // Lamps only on what lies within their reach: a day scene's programs stay as they were, and at
        // night the town beyond the headlamps' beams is shaded without them.
        if (viewUniforms.lightCount > 0 && (features & kGlSurfaceLit) && withinLights(items, run))
            features |= kGlSurfaceLights;
        if (!useSurface(features))
            continue;
        // Skips the material's uniforms and textures when the last run used the same material on
        // the same program; useProgram clears the record when the program changes. The comparison
        // is by address.
        if (&m != boundMaterial) {
            if (features & kGlSurfaceTextured)
                bindMaterialTexture(0, m.mainTexture().get());
            const SurfaceUniforms& u = surfaces[features].uniforms;
            if (features & kGlSurfaceEmission) {
                bindMaterialTexture(1, m.getTexture("_EmissionMap").get());
                glUniform3fv(u.emissionColor, 1, glm::value_ptr(glm::vec3(m.getColor("_EmissionColor"))));
            }
            glUniform4fv(u.color, 1, glm::value_ptr(m.color()));
            const glm::vec4 st(m.mainTextureScale(), m.mainTextureOffset());
            glUniform4fv(u.mainST, 1, glm::value_ptr(st));
            boundMaterial = &m;
            ++counts.stateChanges;
        }
        bindVao(mesh.vao);
        bindInstances(run.offset);
        // The last argument but one is an offset in bytes into the index buffer, with 4 bytes an
        // index: a sub-mesh starting at index 36 begins at byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.subMeshCount[sub]), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(std::size_t(mesh.subMeshStart[sub]) * 4),
                                GLsizei(run.count));
        ++counts.drawCalls;
    }
}

// Measures from each lamp to the nearest point of each item's box. One hit is enough to light the
// whole run, since its instances share a program. Lamp cones are not considered, so a spot lamp
// counts as reaching all round.
bool GlBackend::State::withinLights(const std::vector<DrawItem>& items, const Run& run) const {
    const ViewUniforms& v = viewUniforms;
    for (std::size_t k = run.first; k < run.first + run.count; ++k) {
        const Bounds& b = items[k].bounds;
        for (int i = 0; i < v.lightCount; ++i) {
            const glm::vec3 centre(v.lightA[std::size_t(i)]);
            // Clamping the centre into the box gives the box's nearest point; a lamp inside the
            // box gets a gap of zero and so counts. With a range of 10, w is 0.01: a gap of 6
            // gives 0.36 and is lit, a gap of 12 gives 1.44 and is not.
            const glm::vec3 nearest = glm::clamp(centre, b.min(), b.max());
            const glm::vec3 gap = nearest - centre;
            // lightA's w is 1 / range².
            if (glm::dot(gap, gap) * v.lightA[std::size_t(i)].w < 1.0f)
                return true;
        }
    }
    return false;
}

// The shadow passes' drawRuns: no materials, no lookups. The caller must already have the shadow
// program, its light matrix, the viewport and the frame buffer set.
void GlBackend::State::drawDepthRuns(const std::vector<DrawItem>& items, const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const DrawItem& item = items[run.first];
        const GlMeshHandle& mesh = glMesh(*item.mesh, queue, meshUploads);
        const auto sub = std::size_t(item.subMesh);
        if (sub >= mesh.subMeshCount.size() || mesh.subMeshCount[sub] == 0)
            continue;
        bindVao(mesh.vao);
        bindInstances(run.offset);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.subMeshCount[sub]), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(std::size_t(mesh.subMeshStart[sub]) * 4),
                                GLsizei(run.count));
        ++counts.drawCalls;
    }
}

// Drawn after the opaque items, so the depth test rejects sky pixels hidden behind them. It leaves
// depth writing and face culling off; the transparent pass and the next view set what they need.
void GlBackend::State::drawSky(const RenderView& view) {
    const Material& m = *view.sky;
    useProgram(sky);
    // Turns a point on the screen back into one in the world, from which a viewing direction can
    // be found for each pixel of the triangle.
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(skyUniforms.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyUniforms.eye, 1, glm::value_ptr(view.eye));
    glUniform3fv(skyUniforms.zenith, 1, glm::value_ptr(glm::vec3(m.getColor("_SkyTint"))));
    glUniform3fv(skyUniforms.horizon, 1, glm::value_ptr(glm::vec3(m.getColor("_HorizonColor"))));
    glUniform3fv(skyUniforms.ground, 1, glm::value_ptr(glm::vec3(m.getColor("_GroundColor"))));
    glUniform1f(skyUniforms.exposure, std::max(m.getFloat("_Exposure"), 0.0f));
    glUniform3fv(skyUniforms.sunDirection, 1, glm::value_ptr(view.sun.direction));
    glUniform3fv(skyUniforms.sunColor, 1, glm::value_ptr(view.sun.present ? view.sun.color : glm::vec3(0)));
    // The depth buffer is cleared to 1, the farthest value. Less-or-equal lets sky fragments at
    // that same depth pass, where less would reject them.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    bindVao(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counts.drawCalls;
    glDepthFunc(GL_LESS);
}

// Draws one camera's view. The order matters: decide the shadow lookups, build all runs, upload
// their matrices, draw the shadow maps, then fill the shared uniforms and draw opaque items, sky
// and transparent items. Does nothing when the renderer is not ready.
void GlBackend::drawView(const RenderView& view) {
    State& s = *m_state;
    if (!s.ready)
        return;
    GLuint fbo = s.window.frameBuffer();
    bool hasDepth = true;
    if (!view.target && s.sceneFbo) {
        fbo = s.sceneFbo;
        // Tells resolveScene there is something to stretch. A view into a render texture leaves it
        // alone, since its picture does not go to the window by this way.
        s.sceneDirty = true;
    }
    if (view.target) {
        const GlTargetHandle& h = glTarget(*view.target, s.queue, s.log);
        fbo = h.fbo;
        hasDepth = h.depth != 0;
    }

    // The overlay, blits and texture uploads bind without the record, so nothing noted before this
    // view can be relied on.
    s.forgetBindings();
    s.instanceData.clear();
    s.shadowItems.clear();
    s.shadowRuns.clear();
    s.bakeCount = 0;
    const bool shadows = view.sun.present && view.sun.shadows && view.shadowMapSize > 0;
    // The static casters' shadow is baked into the wrapping map, tile by tile as the view reaches it;
    // what moves is drawn into the small map every frame, round those casters alone.
    ShadowFit fit;
    BakedShadowLayout layout;
    std::uint64_t signature = 0;
    // The empty box: any first corner is below +infinity and above -infinity, so it sets both
    // ends.
    glm::vec2 sliceLow(INFINITY), sliceHigh(-INFINITY);
    bool baked = false, moving = false;
    glm::vec2 bakedLow(0), bakedHigh(0); ///< the light-space rectangle the baked lookups may read
    float bakedOffset = 0;               ///< the baked lookups' normal offset
    MovingShadowFit movingFit;
    // Turns world positions into the sun's axes, where x and y lie across the light and z along
    // it. The slice, the eye and the item bounds are compared in this same space.
    const glm::mat4 orientation = sunOrientation(view.sun.direction);
    if (shadows) {
        fit = fitShadow(view, movingMapSize(view.shadowMapSize));
        for (const glm::vec3& corner : shadowSlice(view)) {
            const glm::vec2 p(orientation * glm::vec4(corner, 1));
            sliceLow = glm::min(sliceLow, p);
            sliceHigh = glm::max(sliceHigh, p);
        }
        if (!view.staticCasters.empty()) {
            Bounds world = view.staticCasters.front().bounds;
            // Covers all that the baked depths depend on: the sun, the shadow distance, each
            // caster's mesh, sub-mesh and placement, and the map's size. One static item moved
            // changes the number and makes each tile bake again when next needed, so things that
            // move often belong among the moving casters.
            Signature sign;
            sign.add(view.sun.direction);
            sign.add(view.shadowDistance);
            for (const DrawItem& item : view.staticCasters) {
                world.encapsulate(item.bounds.min());
                world.encapsulate(item.bounds.max());
                sign.add(glMesh(*item.mesh, s.queue, s.meshUploads).upload);
                sign.add(item.subMesh);
                sign.add(item.model);
            }
            // Comes before the layout, which is computed from the allocated size, and before
            // planBakes, because a new size empties the slots.
            s.ensureBakedMap(bakedMapSize(view.shadowMapSize));
            layout = bakedShadowLayout(view.sun.direction, world, s.bakedMapSize, view.shadowDistance);
            sign.add(layout.mapSize);
            signature = sign.value();
            // How far past the slice a lookup can land: the push along the normal plus two texels.
            // With a bias of 0.05 and texels of 0.1, max(0.05, 0.15) + 0.2 gives 0.35.
            const float reach =
                std::max(view.sun.shadowBias, 1.5f * layout.texelWorld) + 2 * layout.texelWorld;
            const TileRange tiles = layout.tilesOver(sliceLow - reach, sliceHigh + reach,
                                                     glm::vec2(orientation * glm::vec4(view.eye, 1)));
            s.planBakes(view, layout, tiles, signature);
            // Lookups only where the slice can show them, as far as the tiles held reach.
            const float lap = float(layout.mapSize) * layout.texelWorld;
            const glm::vec4 held = layout.lookupWindow(tiles);
            const glm::vec4 slice = glm::vec4(sliceLow - reach, sliceHigh + reach) / lap;
            // The overlap of two rectangles, taking the larger low ends and the smaller high ends.
            // Outside it the wrapping map would answer with the depths of some other tile.
            s.viewUniforms.bakedWindow = {std::max(held.x, slice.x), std::max(held.y, slice.y),
                                          std::min(held.z, slice.z), std::min(held.w, slice.w)};
            bakedLow = glm::vec2(s.viewUniforms.bakedWindow) * lap;
            bakedHigh = glm::vec2(s.viewUniforms.bakedWindow.z, s.viewUniforms.bakedWindow.w) * lap;
            // The same value as bakedNormalOffset below, and the two must stay equal: markShadowed
            // widens bounds by this one, and the shader gets the other. If the shader's were
            // larger, surfaces near the window's edge could lose their shadow.
            bakedOffset = std::max(view.sun.shadowBias, 1.5f * layout.texelWorld);
            baked = true;
        }
        // Moving casters outside the view's reach, or whose shadow falls where no pixel in view looks,
        // change nothing this camera shows.
        Bounds casters;
        for (const DrawItem& item : view.shadowCasters)
            if (fit.mayShadow(item.bounds)) {
                const Bounds seen = item.bounds.transformed(orientation);
                // The first caster sets the box outright. Growing a default box instead would pull
                // its own corners into the fit and could waste texels.
                if (s.shadowItems.empty())
                    casters = seen;
                else {
                    casters.encapsulate(seen.min());
                    casters.encapsulate(seen.max());
                }
                s.shadowItems.push_back(item);
            }
        // Without casters in reach the map and its record are left as they are, so it can be used
        // again if the same casters come back unchanged.
        if (!s.shadowItems.empty()) {
            // Comes before the fit, which needs the allocated size.
            s.ensureShadowMap(movingMapSize(view.shadowMapSize));
            movingFit = fitMovingShadow(orientation, casters, sliceLow - fit.reach, sliceHigh + fit.reach,
                                        s.shadowMapSize, view.sun.shadowBias);
            moving = true;
            s.buildRuns(s.shadowItems, nullptr, s.shadowRuns);
        }
    }
    // A surface's lookups go only into the maps whose shadows can reach it: none where every lookup would
    // land outside what the map holds for this view, and so find full light.
    const auto markShadowed = [&](const std::vector<DrawItem>& items, std::vector<std::uint8_t>& flags) {
        flags.assign(items.size(), 0);
        if (!baked && !moving)
            return;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DrawItem& item = items[i];
            if (!item.receiveShadows || !litMaterial(*item.material))
                continue;
            const Bounds seen = item.bounds.transformed(orientation);
            // The lookup is made from a point pushed off the surface along its normal, so it can
            // land this far outside the item's own bounds.
            const glm::vec2 low = glm::vec2(seen.min()) - bakedOffset;
            const glm::vec2 high = glm::vec2(seen.max()) + bakedOffset;
            std::uint8_t lookups = 0;
            if (baked && high.x > bakedLow.x && low.x < bakedHigh.x && high.y > bakedLow.y &&
                low.y < bakedHigh.y)
                lookups |= kBakedLookup;
            if (moving && movingFit.mayBeShadowed(seen))
                lookups |= kMovingLookup;
            flags[i] = lookups;
        }
    };
    // The flags come before the runs, since buildRuns splits on them, and all runs come before the
    // single upload.
    markShadowed(view.opaque, s.opaqueShadowed);
    markShadowed(view.transparent, s.transparentShadowed);
    s.buildRuns(view.opaque, &s.opaqueShadowed, s.opaqueRuns);
    s.buildRuns(view.transparent, &s.transparentShadowed, s.transparentRuns);
    s.uploadInstances();
    if (baked)
        s.drawBakes(layout, signature);
    if (moving) {
        // Built in a second record rather than in place, so that it can be compared with what the
        // map holds. The viewport and size are included because the same casters at another
        // resolution are other depths.
        s.shadowWanted.viewProjection = movingFit.viewProjection;
        s.shadowWanted.texels = {0, 0, s.shadowMapSize, s.shadowMapSize};
        s.shadowWanted.size = s.shadowMapSize;
        s.shadowWanted.casters.clear();
        for (const DrawItem& item : s.shadowItems)
            s.shadowWanted.casters.push_back(
                {glMesh(*item.mesh, s.queue, s.meshUploads).upload, item.subMesh, item.model});
    }
    // The map still holds these very casters from this very sun: drawing it again would give the same
    // depths.
    if (moving && !(s.shadowWanted == s.shadowDrawn)) {
        // The wanted content becomes the drawn one. Swapping rather than copying leaves the old
        // caster list in shadowWanted, whose memory the next view reuses.
        std::swap(s.shadowDrawn, s.shadowWanted);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        ++s.counts.stateChanges;
        ++s.counts.movingShadowMaps;
        glViewport(0, 0, s.shadowMapSize, s.shadowMapSize);
        // drawBakes may have left scissoring on with a baked tile's rectangle, which would limit
        // this clear to part of the map.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Only the faces towards the sun: a closed shape's far side lies behind its near one anyway, and
        // the rasteriser is spared half the triangles.
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        s.useProgram(s.shadow);
        glUniformMatrix4fv(s.shadowLightViewProjection, 1, GL_FALSE,
                           glm::value_ptr(movingFit.viewProjection));
        s.drawDepthRuns(s.shadowItems, s.shadowRuns);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    ++s.counts.stateChanges;
    const glm::ivec4 vp = view.viewport;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // Keeps the clears below inside this camera's viewport, so several cameras can share one frame
    // buffer without wiping each other.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    switch (view.clear) {
    case ClearMode::Skybox:
    case ClearMode::SolidColor:
        // A skybox view is cleared to the background too: the sky is left out if there is no sky
        // material or the target has no depth, and the colour then shows.
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case ClearMode::DepthOnly:
        // Keeps the colours already there, so this view is laid over the ones drawn before it.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case ClearMode::Nothing:
        break;
    }

    ViewUniforms& v = s.viewUniforms;
    v.viewProjection = view.projection * view.view;
    v.lightViewProjection = moving ? movingFit.viewProjection : glm::mat4(1);
    v.shadowNormalOffset = moving ? movingFit.normalOffset : 0.0f;
    v.bakedLookup = baked ? layout.lookup() : glm::mat4(1);
    v.bakedNormalOffset = baked ? std::max(view.sun.shadowBias, 1.5f * layout.texelWorld) : 0.0f;
    v.ambient = view.ambient;
    v.sunDirection = view.sun.direction;
    v.sunColor = view.sun.present ? view.sun.color : glm::vec3(0);
    v.shadowStrength = view.sun.shadowStrength;
    // 0 is no fog, 1 linear, 2 exponential, and 3 is for any other mode. The number is shifted
    // into the feature bits, so the fog mode selects the program rather than being tested in the
    // shader.
    const std::uint32_t fogMode = !view.fog.enabled                       ? 0
                                  : view.fog.mode == FogMode::Linear      ? 1
                                  : view.fog.mode == FogMode::Exponential ? 2
                                                                          : 3;
    v.fogFeatures = fogMode << kGlSurfaceFogShift;
    v.fogColor = view.fog.color;
    v.fogParams = {view.fog.density, view.fog.start, view.fog.end};
    v.eye = view.eye;
    v.lightCount = 0;
    // Slots without a lamp light nothing: black, out of reach.
    v.lightA.fill(glm::vec4(0, 0, 0, 1e6f));
    v.lightB.fill(glm::vec4(0, 0, 0, -2));
    v.lightC.fill(glm::vec4(0, 0, 1, 1));
    for (const LocalLightParams& l : view.lights) {
        if (v.lightCount == kGlMaxLights)
            break;
        const auto i = std::size_t(v.lightCount++);
        // The inverse square lets reach be tested without a root or a division: a range of 20
        // gives 0.0025.
        v.lightA[i] = glm::vec4(l.position, 1.0f / (l.range * l.range));
        v.lightB[i] = glm::vec4(l.color, l.cosOuter);
        // One over the width of the cone's soft edge, in cosines: 0.9 inside and 0.8 outside give
        // 10. Equal cosines would divide by zero; the floor turns that into 1000, a nearly hard
        // edge.
        v.lightC[i] = glm::vec4(l.direction, 1.0f / std::max(l.cosInner - l.cosOuter, 1e-3f));
    }
    // Makes each program's uniforms stale, so useSurface sends the values just filled in. It has
    // to come after them and before drawRuns.
    ++s.viewSerial;
    // Bound after the shadow passes, because allocating a map drops the record of texture
    // bindings. Both are bound even when unused; the feature bits decide whether a program reads
    // them.
    s.bindTexture(2, s.shadowMap);
    s.bindTexture(3, s.bakedMap);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    s.drawRuns(view.opaque, s.opaqueShadowed, s.opaqueRuns);
    // Without a depth buffer the depth test passes everywhere, and the sky, which comes after the
    // opaque items, would cover them all.
    if (view.sky && hasDepth)
        s.drawSky(view);

    if (!view.transparent.empty()) {
        // drawSky turned culling off.
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha is blended by its own factors so the target's coverage adds up properly: 0.5 over
        // 0.5 gives 0.5 + 0.5 × 0.5 = 0.75. The colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still hidden by opaque ones but write no depth, so one does not
        // block another drawn after it behind it.
        glDepthMask(GL_FALSE);
        s.counts.stateChanges += 2;
        s.drawRuns(view.transparent, s.transparentShadowed, s.transparentRuns);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    s.forgetBindings();
    // Notes that the newest pixels are on the GPU, which readPixels checks before choosing where
    // to read from.
    if (view.target)
        view.target->markWritten(RenderTexture::Residency::Gpu);
}

void GlBackend::drawOverlay(const UiDrawList& list) {
    State& s = *m_state;
    // Comes before the early returns, so a frame with an empty UI still gets its scene onto the
    // window.
    s.resolveScene();
    if (!s.ready || list.commands.empty())
        return;
    // All commands' vertices go into one list and one upload; each command then draws its own
    // stretch of it.
    s.overlayVertices.clear();
    for (const UiDrawCommand& c : list.commands)
        s.overlayVertices.insert(s.overlayVertices.end(), c.vertices.begin(), c.vertices.end());
    if (s.overlayVertices.empty())
        return;
    const glm::ivec2 size = s.window.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.frameBuffer());
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.overlay);
    glUniform2f(s.overlayScreen, float(size.x), float(size.y));
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    // The store is orphaned, not reallocated: the same size again lets the driver hand back memory the
    // last frame's draws no longer read instead of waiting for them; it grows only to a new largest UI.
    const auto bytes = GLsizeiptr(s.overlayVertices.size() * sizeof(UiVertex));
    // At least doubles when it grows: from 10000 bytes, a need of 12000 gives 20000, and a need of
    // 30000 gives 30000.
    if (bytes > s.overlayCapacity)
        s.overlayCapacity = std::max(bytes, s.overlayCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, s.overlayCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, s.overlayVertices.data());
    s.counts.stateChanges += 2;
    // Views leave some other unit active, while the overlay's sampler reads unit 0.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    GLuint boundTexture = 0;
    bool clipped = false;
    GLint first = 0;
    for (const UiDrawCommand& c : list.commands) {
        const auto count = GLsizei(c.vertices.size());
        // An empty command adds no vertices, so skipping it leaves first pointing at the right
        // place for the next one.
        if (count == 0)
            continue;
        GLuint texture = s.white;
        if (c.renderTexture) {
            texture = glTarget(*c.renderTexture, s.queue, s.log).colour;
        } else if (c.texture) {
            texture = s.textureOf(c.texture.get());
        }
        // Bound even when the name equals the last one, because textureOf may have uploaded a
        // texture and left a different binding. The comparison after it serves the count of state
        // changes.
        glBindTexture(GL_TEXTURE_2D, texture);
        if (texture != boundTexture) {
            boundTexture = texture;
            ++s.counts.stateChanges;
        }
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            // A negative width or height is a GL error and would leave the previous rectangle in
            // force; as zero it clips the command away entirely.
            glScissor(c.clip->x, c.clip->y, std::max(c.clip->z, 0), std::max(c.clip->w, 0));
            clipped = true;
            ++s.counts.stateChanges;
        } else if (clipped) {
            glDisable(GL_SCISSOR_TEST);
            clipped = false;
            ++s.counts.stateChanges;
        }
        glDrawArrays(GL_TRIANGLES, first, count);
        ++s.counts.drawCalls;
        first += count;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlBackend::endFrame() {
    State& s = *m_state;
    // Covers frames in which drawOverlay was not called; otherwise the flag is already down and
    // nothing happens.
    s.resolveScene();
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !s.reportedError) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(error));
        s.log.error("RENDER", std::string("GL reported error ") + code + " during a frame (reported once)");
        s.reportedError = true;
    }
    // GL can hold several error flags and returns one per call. Emptying them keeps this frame's
    // errors from being taken for the next one's.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Fills the whole target with the source, tinted by the material's colour, or by white when there
// is no material. A source with neither kind of texture leaves the target untouched. It binds
// directly, which is fine between views because drawView starts by forgetting its record.
void GlBackend::blit(const BlitSource& source, RenderTexture& target, const Material* material) {
    State& s = *m_state;
    if (!s.ready)
        return;
    GLuint texture = 0;
    if (source.texture)
        texture = s.textureOf(source.texture);
    else if (source.renderTexture)
        texture = glTarget(*source.renderTexture, s.queue, s.log).colour;
    else
        return;
    const GlTargetHandle& dst = glTarget(target, s.queue, s.log);
    glBindFramebuffer(GL_FRAMEBUFFER, dst.fbo);
    glViewport(0, 0, target.width(), target.height());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(s.blit);
    const glm::vec4 tint = material ? material->color() : glm::vec4(1);
    glUniform4fv(s.blitTint, 1, glm::value_ptr(tint));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(s.emptyVao);
    // One triangle without vertex data, its corners told apart by their index alone; depth,
    // culling and blending are off, so what it covers is overwritten.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.frameBuffer());
    target.markWritten(RenderTexture::Residency::Gpu);
}

// Reads a rectangle, given as x, y, width and height, back from a render texture. It uses the CPU
// copy unless the texture has a GL handle and its newest pixels are on the GPU. Reading from the
// GPU waits for the queued drawing to finish, so it is costly during play.
Image GlBackend::readPixels(const RenderTexture& source, glm::ivec4 rect) {
    State& s = *m_state;
    const auto* h = dynamic_cast<const GlTargetHandle*>(source.gpuHandle());
    if (!h || source.residency() != RenderTexture::Residency::Gpu)
        return cpuReadPixels(source, rect);
    Image out = Image::filled(rect.z, rect.w, Rgba{});
    if (out.empty())
        return out;
    std::vector<std::uint8_t> rows(out.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, h->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.x, rect.y, rect.z, rect.w, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.frameBuffer());
    const std::size_t stride = std::size_t(rect.z) * 4;
    // GL hands rows over from the bottom up, while the image starts at the top. With a height of
    // 4, row 0 of the image comes from row 3 of what was read.
    for (int y = 0; y < rect.w; ++y)
        std::memcpy(out.rgba.data() + std::size_t(y) * stride,
                    rows.data() + std::size_t(rect.w - 1 - y) * stride, stride);
    return out;
}

} // namespace engine
