/*
 * Runs whole engine frames with a renderer and a UI system and checks what reaches the backend.
 * UiBuilder fills the active scene, engine.step() lays it out, and the renderer hands the draw
 * list to a recording backend that stores a copy for the test to read. Both tests use a 1280 by
 * 720 target, so the canvas scale is 2/3. The second one turns drawing off, which must stop the
 * lists but not the layout.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/null_backend.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::ui::test {
namespace {

// Keeps a copy of every overlay list the renderer hands over.
class RecordingBackend : public NullBackend {
public:
    RecordingBackend(glm::ivec2 size, std::vector<UiDrawList>& frames)
        : NullBackend(size), m_frames(frames) {}
    void drawOverlay(const UiDrawList& list) override { m_frames.push_back(list); }

private:
    // Refers to the test's own vector, because the backend itself is moved into the renderer and
    // is out of the test's reach from then on. The vector has to outlive the engine, so both tests
    // declare it first.
    std::vector<UiDrawList>& m_frames;
};

// The image shares ownership of the texture; the caller keeps its own pointer and later compares
// it with the one in the draw command.
void buildMirror(Scene& scene, std::shared_ptr<RenderTexture> mirror) {
    UiBuilder ui(scene);
    GameObject& canvas = ui.canvas("Canvas").gameObject();
    Image& image =
        ui.panel(canvas, "Ayna", UiRect::anchored({0.5f, 1.0f}, {0, -20}, {640, 160}), glm::vec4(1), 0);
    image.renderTexture = std::move(mirror);
}

TEST(UiOverlay, TheRendererDrawsTheUiAtItsScreenSize) {
    std::vector<UiDrawList> frames;
    // The UI system must find the renderer whether it is provided before or after it, so the same
    // frame is run in both orders.
    for (bool rendererFirst : {true, false}) {
        frames.clear();
        Engine engine;
        engine.log().setEcho(false);
        const auto provideRenderer = [&] {
            engine.provide(std::make_unique<Renderer>(
                engine.log(), std::make_unique<RecordingBackend>(glm::ivec2(1280, 720), frames)));
        };
        if (rendererFirst)
            provideRenderer();
        UiSystem& ui = engine.provide(std::make_unique<UiSystem>(engine));
        if (!rendererFirst)
            provideRenderer();
        auto mirror = RenderTexture::create(256, 64, 0);
        buildMirror(engine.activeScene(), mirror);
        engine.step();

        // Asserted rather than expected, since the next lines index into the list and its
        // commands.
        ASSERT_EQ(frames.size(), 1u) << rendererFirst;
        ASSERT_EQ(frames[0].commands.size(), 1u);
        const UiDrawCommand& c = frames[0].commands[0];
        EXPECT_EQ(c.renderTexture, mirror) << "the rear-view mirror shows its render target";
        // Both start values lose to any vertex on the screen, so the loop ends with the highest
        // and the leftmost edge.
        float top = 0, left = 1e9f;
        for (const auto& v : c.vertices) {
            top = std::max(top, v.position.y);
            left = std::min(left, v.position.x);
        }
        const float scale = 720.0f / 1080.0f;
        // The panel hangs 20 units below the top edge: 720 - 13.33 = 706.67. Half its width of 640
        // units is 213.33 pixels, so its left edge is at 426.67.
        EXPECT_NEAR(top, 720 - 20 * scale, 1e-3f);
        EXPECT_NEAR(left, 640 - 320 * scale, 1e-3f);
        EXPECT_EQ(ui.screenSize(), glm::ivec2(1280, 720));
    }
}

TEST(UiOverlay, ARendererThatDoesNotDrawLeavesTheUiLaidOutEveryFrame) {
    std::vector<UiDrawList> frames;
    Engine engine;
    engine.log().setEcho(false);
    Renderer& renderer = engine.provide(std::make_unique<Renderer>(
        engine.log(), std::make_unique<RecordingBackend>(glm::ivec2(1280, 720), frames)));
    renderer.setDrawing(false);
    engine.provide(std::make_unique<UiSystem>(engine));
    UiBuilder ui(engine.activeScene());
    GameObject& canvas = ui.canvas("Canvas").gameObject();
    Image& panel = ui.panel(canvas, "Panel", UiRect::anchored({0.5f, 0.5f}, {0, 0}, {300, 150}));
    RectTransform& rect = *panel.rectTransform();
    engine.step();
    EXPECT_TRUE(frames.empty()) << "nothing handed to the backend";
    const float scale = 720.0f / 1080.0f;
    EXPECT_NEAR(rect.screenRect().center().x, 640, 1e-3f);
    EXPECT_NEAR(rect.screenRect().width(), 300 * scale, 1e-3f);

    // A move made during a frame shows in the rectangle read after it, as scripts and taps need.
    rect.anchoredPosition = {150, 0};
    // The offset of 150 units becomes 100 pixels, so the centre must be at 740 after this one
    // step, still without a draw.
    engine.step();
    EXPECT_NEAR(rect.screenRect().center().x, 640 + 150 * scale, 1e-3f);

    renderer.setDrawing(true);
    engine.step();
    // The two steps before handed over nothing, so a count of one also shows that no held back
    // frames are delivered late.
    EXPECT_EQ(frames.size(), 1u) << "drawing again";
}

} // namespace
} // namespace engine::ui::test
