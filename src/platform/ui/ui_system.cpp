#include "platform/ui/ui_system.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_textures.h"

#include <cmath>

namespace engine::ui {
namespace {

// Moves a graphic's local triangles to the screen and batches them with the command before when the
// picture and the clip are the same.
class DrawListSink : public UiMeshSink {
public:
    explicit DrawListSink(UiDrawList& list) : m_list(list) {}

    void begin(const LaidOutGraphic& g) {
        // UI placements are affine in the screen plane: two axes and an origin are all it takes.
        m_axisX = glm::vec2(g.toScreen[0]);
        m_axisY = glm::vec2(g.toScreen[1]);
        m_origin = glm::vec2(g.toScreen[3]);
        m_clip.reset();
        if (g.clip) {
            const glm::ivec2 lo{int(std::floor(g.clip->min.x)), int(std::floor(g.clip->min.y))};
            const glm::ivec2 hi{int(std::ceil(g.clip->max.x)), int(std::ceil(g.clip->max.y))};
            m_clip = glm::ivec4(lo, glm::max(hi - lo, glm::ivec2(0)));
        }
    }
    bool clippedAway() const { return m_clip && (m_clip->z <= 0 || m_clip->w <= 0); }

    void addTriangles(const UiMaterial& material, std::span<const UiVertex> vertices) override {
        if (vertices.empty())
            return;
        UiDrawCommand* target = nullptr;
        if (!m_list.commands.empty()) {
            UiDrawCommand& last = m_list.commands.back();
            if (last.texture == material.texture && last.renderTexture == material.renderTexture &&
                last.clip == m_clip)
                target = &last;
        }
        if (!target) {
            m_list.add(UiDrawCommand{material.texture, material.renderTexture, {}, m_clip});
            target = &m_list.commands.back();
        }
        const std::size_t first = target->vertices.size();
        target->vertices.resize(first + vertices.size());
        UiVertex* out = target->vertices.data() + first;
        for (const UiVertex& v : vertices) {
            *out = v;
            out->position = m_origin + m_axisX * v.position.x + m_axisY * v.position.y;
            ++out;
        }
    }

private:
    UiDrawList& m_list;
    glm::vec2 m_axisX{1.0f, 0.0f};
    glm::vec2 m_axisY{0.0f, 1.0f};
    glm::vec2 m_origin{0.0f};
    std::optional<glm::ivec4> m_clip;
};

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
    scene.system<UiLayout>().run(screenSize, *m_fonts);
}

void UiSystem::buildDrawList(Scene& scene, UiDrawList& list, glm::ivec2 screenSize) {
    layout(scene, screenSize);
    m_fonts->uploadAtlas();
    DrawListSink sink(list);
    UiDrawContext context;
    context.time = m_engine.time().unscaledTime();
    context.textures = m_textures.get();
    for (const LaidOutGraphic& g : scene.system<UiLayout>().graphics()) {
        Graphic* graphic = g.graphic.get();
        if (!graphic || !graphic->isActiveAndEnabled())
            continue;
        sink.begin(g);
        if (sink.clippedAway())
            continue;
        context.pixelsPerUnit = g.pixelsPerUnit;
        graphic->populate(sink, context);
    }
}

void UiSystem::beginFrame() {
    attachToRenderer();
    layout(m_engine.activeScene(), currentScreenSize());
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
}

} // namespace engine::ui
