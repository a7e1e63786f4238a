// The F3 debug overlay: hidden at first, shown and hidden again by F3, drawing its line of frame time,
// draws and state changes on top of the UI.

#include "platform/render/renderer.h"
#include "platform/ui/debug_overlay.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace engine::ui::test {
namespace {

TEST(DebugOverlay, F3ShowsAndHidesTheFrameTimeAndTheDrawsOverTheUi) {
    UiFixture f;
    auto& renderer = f.engine.provide(Renderer::createNull(f.engine.log()));
    auto& overlay = f.engine.provide(std::make_unique<DebugOverlay>(f.engine, f.ui));
    f.engine.step();
    f.engine.step();
    EXPECT_FALSE(overlay.visible());
    EXPECT_NE(overlay.line().find(" ms "), std::string::npos) << overlay.line();
    EXPECT_NE(overlay.line().find(std::to_string(renderer.lastFrame().drawCalls) + " draws"),
              std::string::npos);
    EXPECT_NE(overlay.line().find("state changes"), std::string::npos);

    UiDrawList list;
    overlay.draw(f.scene(), list, {1280, 720});
    EXPECT_TRUE(list.commands.empty()) << "hidden, it draws nothing";

    f.key(Key::F3);
    EXPECT_TRUE(overlay.visible());
    overlay.draw(f.scene(), list, {1280, 720});
    ASSERT_GE(list.commands.size(), 2u) << "a backdrop and the glyphs";
    std::size_t glyphs = 0;
    for (std::size_t i = 1; i < list.commands.size(); ++i) {
        EXPECT_NE(list.commands[i].texture, nullptr);
        glyphs += list.commands[i].vertices.size() / 6;
    }
    EXPECT_GT(glyphs, 20u);
    // In the top-left corner of the screen.
    for (const UiVertex& v : list.commands.front().vertices) {
        EXPECT_LT(v.position.x, 1280 * 0.6f);
        EXPECT_GT(v.position.y, 720 - 60.0f);
    }

    f.key(Key::F3);
    EXPECT_FALSE(overlay.visible());
}

} // namespace
} // namespace engine::ui::test
