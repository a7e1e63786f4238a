#include "platform/ui/ui_system.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/draw_key.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_textures.h"

#include <cmath>
#include <typeinfo>

namespace engine::ui {
namespace {

std::optional<glm::ivec4> pixelClip(const LaidOutGraphic& g) {
    if (!g.clip)
        return std::nullopt;
    const glm::ivec2 lo{int(std::floor(g.clip->min.x)), int(std::floor(g.clip->min.y))};
    const glm::ivec2 hi{int(std::ceil(g.clip->max.x)), int(std::ceil(g.clip->max.y))};
    return glm::ivec4(lo, glm::max(hi - lo, glm::ivec2(0)));
}

// Moves a graphic's local triangles to the screen and keeps them, picture by picture, for this frame's
// list and for the next frames while the graphic stays as it is.
class RecordingSink : public UiMeshSink {
public:
    RecordingSink(const LaidOutGraphic& g, std::vector<UiDrawPiece>& pieces) : m_pieces(pieces) {
        // UI placements are affine in the screen plane: two axes and an origin are all it takes.
        m_axisX = glm::vec2(g.toScreen[0]);
        m_axisY = glm::vec2(g.toScreen[1]);
        m_origin = glm::vec2(g.toScreen[3]);
    }

    void addTriangles(const UiMaterial& material, std::span<const UiVertex> vertices) override {
        if (vertices.empty())
            return;
        UiDrawPiece& piece = m_pieces.emplace_back(UiDrawPiece{material, {}});
        piece.vertices.resize(vertices.size());
        UiVertex* out = piece.vertices.data();
        for (const UiVertex& v : vertices) {
            *out = v;
            out->position = m_origin + m_axisX * v.position.x + m_axisY * v.position.y;
            ++out;
        }
    }

private:
    std::vector<UiDrawPiece>& m_pieces;
    glm::vec2 m_axisX{1.0f, 0.0f};
    glm::vec2 m_axisY{0.0f, 1.0f};
    glm::vec2 m_origin{0.0f};
};

// Batches a piece with the command before when the picture and the clip are the same.
void append(UiDrawList& list, const UiDrawPiece& piece, const std::optional<glm::ivec4>& clip) {
    const UiMaterial& material = piece.material;
    UiDrawCommand* target = nullptr;
    if (!list.commands.empty()) {
        UiDrawCommand& last = list.commands.back();
        if (last.texture == material.texture && last.renderTexture == material.renderTexture &&
            last.clip == clip)
            target = &last;
    }
    if (!target) {
        list.add(UiDrawCommand{material.texture, material.renderTexture, {}, clip});
        target = &list.commands.back();
    }
    target->vertices.insert(target->vertices.end(), piece.vertices.begin(), piece.vertices.end());
}

/// The key of a graphic as placed: its own key with where it lands on screen.
std::optional<std::uint64_t> placedKey(const LaidOutGraphic& g, Graphic& graphic,
                                       const UiDrawContext& context) {
    const std::optional<std::uint64_t> own = graphic.drawKey(context);
    if (!own)
        return std::nullopt;
    DrawKey key;
    key.add(*own)
        .add(typeid(graphic).hash_code())
        .add(g.toScreen)
        .add(g.pixelsPerUnit)
        .add(g.clip.has_value());
    if (g.clip)
        key.add(*g.clip);
    return key.value();
}

} // namespace

UiSystem::UiSystem(Engine& engine, UiSystemSettings settings)
    : m_engine(engine), m_settings(std::move(settings)),
      m_fonts(std::make_unique<FontLibrary>(engine.log(), m_settings.fontDirectory)),
      m_textures(std::make_unique<UiTextures>()), m_screenSize(m_settings.screenSize) {}

UiSystem::~UiSystem() {
    detachFromRenderer();
}

glm::ivec2 UiSystem::currentScreenSize() const {
    if (const Renderer* renderer = m_engine.find<Renderer>())
        return renderer->screenSize();
    if (const Input* input = m_engine.find<Input>())
        return input->screenSize();
    return m_settings.screenSize;
}

void UiSystem::attachToRenderer() {
    Renderer* renderer = m_engine.find<Renderer>();
    if (renderer == m_renderer)
        return;
    detachFromRenderer();
    if (renderer) {
        renderer->addOverlay(this);
        m_renderer = renderer;
    }
}

void UiSystem::detachFromRenderer() {
    if (m_renderer)
        m_renderer->removeOverlay(this);
    m_renderer = nullptr;
}

void UiSystem::layout(Scene& scene, glm::ivec2 screenSize) {
    m_screenSize = screenSize;
    scene.system<UiLayout>().run(screenSize, *m_fonts, m_uiScale);
}

void UiSystem::buildDrawList(Scene& scene, UiDrawList& list, glm::ivec2 screenSize) {
    layout(scene, screenSize);
    m_fonts->uploadAtlas();
    UiDrawContext context;
    context.time = m_engine.time().unscaledTime();
    context.textures = m_textures.get();
    const std::vector<LaidOutGraphic>& graphics = scene.system<UiLayout>().graphics();
    m_drawCache.resize(graphics.size());
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const LaidOutGraphic& g = graphics[i];
        Graphic* graphic = g.graphic.get();
        if (!graphic || !graphic->isActiveAndEnabled())
            continue;
        const std::optional<glm::ivec4> clip = pixelClip(g);
        if (clip && (clip->z <= 0 || clip->w <= 0))
            continue;
        context.pixelsPerUnit = g.pixelsPerUnit;
        // A graphic whose key is the one of its last triangles in this slot emits them again as they were.
        CachedDraw& cached = m_drawCache[i];
        const std::optional<std::uint64_t> key = placedKey(g, *graphic, context);
        if (!key || cached.graphic.get() != graphic || cached.key != *key) {
            cached.pieces.clear();
            RecordingSink sink(g, cached.pieces);
            graphic->populate(sink, context);
            cached.graphic = key ? Ref<Graphic>(graphic) : Ref<Graphic>();
            cached.key = key.value_or(0);
            ++m_populated;
        }
        for (const UiDrawPiece& piece : cached.pieces)
            append(list, piece, clip);
    }
}

void UiSystem::beginFrame() {
    attachToRenderer();
    Scene& scene = m_engine.activeScene();
    layout(scene, currentScreenSize());
    // The focus reads this frame's keys on this frame's layout, before any behaviour sees them.
    if (FocusNavigator* navigator = FocusNavigator::current(scene))
        navigator->step();
}

void UiSystem::render(Scene& scene) {
    // A drawing renderer has the overlay pass lay out and draw; otherwise lay out here all the same, for
    // the ray casts and the scripts that read rectangles between frames.
    if (!m_renderer || !m_renderer->drawing())
        layout(scene, currentScreenSize());
}

void UiSystem::draw(Scene& scene, UiDrawList& list, glm::ivec2 screenSize) {
    buildDrawList(scene, list, screenSize);
}

void UiSystem::sceneActivated(Scene& scene) {
    attachToRenderer();
    layout(scene, currentScreenSize());
}

void UiSystem::sceneUnloading(Scene&) {
    // The engine's shutdown unloads the scene before any service goes; leave the renderer while both
    // are still there.
    detachFromRenderer();
    m_drawCache.clear();
}

} // namespace engine::ui
