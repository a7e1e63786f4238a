// The debug line (F3) in a real window: shown and hidden by the scenario script's "overlay" command, it is
// drawn over the city's title panel in the top-left corner, on its dark band, after the scene was opened
// (the scene's canvases came back then and stay under it).

#include "window_fixture.h"

#include "app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/ui/debug_overlay.h"
#include "state/keys.h"
#include "state/scene_indices.h"

#include <sstream>

namespace sefer::test {
namespace {

/// The debug line's text colour.
constexpr glm::vec3 kLineColour{1.0f, 1.0f, 0.6f};

TEST_F(WindowGame, TheDebugLineIsReadableOverTheCitysTitlePanel) {
    bootToMenu();
    engine().log().setEcho(false);
    driver().setPref(keys::Baslangic, "34");
    driver().setPref(keys::Bitis, "6");
    driver().setPref(keys::Otobus, "Serta");
    ASSERT_TRUE(driver().open(scenes::cityName(34)));
    frames(3);
    const engine::ui::Rect title = screenRectOf("SehirLevhasi");
    ASSERT_FALSE(title.empty());
    // Where the line's first words fall: the top-left corner, across the top of the title panel.
    const engine::ui::Rect line{{12, 690}, {260, 708}};
    ASSERT_LT(title.min.x, line.min.x + 20);
    ASSERT_GT(title.max.y, line.min.y) << "the title panel reaches under the line";

    auto script = [&](const std::string& text) {
        std::istringstream in(text);
        std::ostringstream out;
        const app::ScriptResult r = app::runScript(driver(), in, out);
        EXPECT_TRUE(r.ok) << r.message;
        frames(2);
    };
    const engine::Image hidden = frame();
    EXPECT_LT(shareOfColour(hidden, line, kLineColour, 0.12f), 0.005f) << "no line before it is asked for";

    script("overlay on\n");
    ASSERT_TRUE(engine().get<engine::ui::DebugOverlay>().visible());
    const engine::Image shown = frame();
    const float letters = shareOfColour(shown, line, kLineColour, 0.12f);
    EXPECT_GT(letters, 0.015f) << "the line's letters over the panel";
    EXPECT_LT(letters, 0.7f) << "as letters, not a filled box";
    EXPECT_GT(shareOfColour(shown, line, glm::vec3(0.0f), 0.12f), 0.2f) << "on its dark band";

    script("overlay off\n");
    EXPECT_FALSE(engine().get<engine::ui::DebugOverlay>().visible());
    EXPECT_LT(shareOfColour(frame(), line, kLineColour, 0.12f), 0.005f);
}

} // namespace
} // namespace sefer::test
