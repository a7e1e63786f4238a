/*
 * Measures frame times and draws them, with the renderer's counts, as one line of text over the
 * UI. beginFrame runs the bookkeeping whether or not the line is visible: it follows the current
 * renderer, toggles on F3, smooths the frame time and marks the cached text stale. line() formats
 * that text on demand, and draw() lays it out and emits a backdrop followed by the glyphs.
 */
#include "platform/ui/debug_overlay.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/ui_system.h"

#include <cstdio>

namespace engine::ui {
namespace {

constexpr int kFontSize = 18;
constexpr float kMargin = 8;
/// The smoothing of the frame time: each frame weighs this much against what came before.
constexpr double kSmoothing = 0.1;
/// Above the UI's layer: every scene's canvases, a title panel in the same corner too, stay under it.
constexpr int kLayer = 100;

} // namespace

DebugOverlay::DebugOverlay(Engine& engine, UiSystem& ui) : m_engine(engine), m_ui(ui) {}

DebugOverlay::~DebugOverlay() {
    // The renderer was given a pointer to this object, so the registration must end before the
    // object does.
    if (m_renderer)
        m_renderer->removeOverlay(this);
}

void DebugOverlay::beginFrame() {
    // Looked up anew each frame, so a renderer that appears, changes or goes away moves the
    // registration with it.
    if (Renderer* renderer = m_engine.find<Renderer>(); renderer != m_renderer) {
        if (m_renderer)
            m_renderer->removeOverlay(this);
        m_renderer = renderer;
        if (m_renderer)
            m_renderer->addOverlay(this, kLayer);
    }
    if (const Input* input = m_engine.find<Input>(); input && input->getKeyDown(Key::F3))
        m_visible = !m_visible;

    const auto now = std::chrono::steady_clock::now();
    // The default time point means no frame has been seen yet, so the first call only records its
    // time.
    if (m_last != std::chrono::steady_clock::time_point{}) {
        const double seconds = std::chrono::duration<double>(now - m_last).count();
        // The first measurement is taken whole; afterwards a 26 ms frame against a 16 ms average
        // gives 17 ms.
        m_frameSeconds =
            m_frameSeconds == 0 ? seconds : m_frameSeconds + (seconds - m_frameSeconds) * kSmoothing;
    }
    m_last = now;
    const FrameStats stats = m_renderer ? m_renderer->lastFrame() : FrameStats{};
    m_drawCalls = stats.drawCalls;
    m_stateChanges = stats.stateChanges;
    m_lineCurrent = false;
}

const std::string& DebugOverlay::line() const {
    if (!m_lineCurrent) {
        char text[160];
        std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  %d draws  %d state changes",
                      m_frameSeconds * 1000.0, m_frameSeconds > 0 ? 1.0 / m_frameSeconds : 0.0, m_drawCalls,
                      m_stateChanges);
        m_line = text;
        m_lineCurrent = true;
    }
    return m_line;
}

void DebugOverlay::draw(Scene&, UiDrawList& list, glm::ivec2 screenSize) {
    if (!m_visible)
        return;
    TextSettings settings;
    settings.size = {float(screenSize.x) - 2 * kMargin, float(kFontSize) * 1.6f};
    settings.fontSize = kFontSize;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.color = {1.0f, 1.0f, 0.6f, 1.0f};
    const TextLayout text = layoutText(m_ui.fonts(), {TextSpan{line()}}, settings);
    m_ui.fonts().uploadAtlas();
    // The origin is the line's bottom-left corner with y upwards: on a 1080 pixel high screen,
    // 1080 − 8 − 28.8 = 1043.2.
    const glm::vec2 origin{kMargin, float(screenSize.y) - kMargin - settings.size.y};

    UiDrawCommand backdrop;
    const Rect box{origin - glm::vec2(4, 2),
                   origin + glm::vec2(text.bounds.width() + 4, settings.size.y + 2)};
    addQuad(backdrop.vertices, box, Rect{{0, 0}, {1, 1}}, packColor({0, 0, 0, 0.65f}));
    list.add(std::move(backdrop));
    for (const GlyphQuad& q : text.quads) {
        // A command holds one texture, so a new one starts whenever the atlas page changes;
        // neighbouring glyphs of one page share a command.
        if (list.commands.empty() || list.commands.back().texture != q.page) {
            UiDrawCommand glyphs;
            glyphs.texture = q.page;
            list.add(std::move(glyphs));
        }
        const Rect at{origin + q.rect.min, origin + q.rect.max};
        addQuad(list.commands.back().vertices, at, q.uv, packColor(q.ownColor ? q.color : settings.color));
    }
}

} // namespace engine::ui
