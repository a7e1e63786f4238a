/*
 * Boots the game to its main menu in a window and checks it from three sides: the pixels of a
 * captured frame, the settings chosen at the first start, and what a mouse click leads to. Layout
 * rectangles looked up by object name tie these together, since the same rectangle says where to
 * sample colours and where to click. Each test boots first, because the scene, its rectangles and
 * the settings read afterwards belong to the running menu.
 */
#include "content/ui_kit.h"
#include "window_fixture.h"

#include "content/settings_service.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"
#include "state/extra_keys.h"
#include "state/scene_indices.h"
#include "state/settings.h"

namespace sefer::test {
namespace {

TEST_F(WindowGame, MainMenuIsDrawnWithItsTextAsGlyphs) {
    driver().setPref("Para", "1250");
    bootToMenu();
    ASSERT_EQ(driver().sceneIndex(), scenes::AnaMenu);
    const engine::Image image = frame();
    ASSERT_EQ(image.width, 1280);
    EXPECT_GT(distinctColours(image, {{0, 0}, {1280, 720}}), 20) << "not a blank frame";

    // A label is glyphs: its rectangle mixes the text colour with the background, and a button's face is
    // drawn in its colour around its caption.
    const engine::ui::Rect money = screenRectOf("ParaYazi");
    ASSERT_FALSE(money.empty());
    const float gold = shareOfColour(image, money, glm::vec3(content::palette::kGold));
    EXPECT_GT(gold, 0.03f) << "the money is written in gold";
    EXPECT_LT(gold, 0.6f) << "as letters, not a filled box";
    EXPECT_GT(distinctColours(image, money), 4);

    const engine::ui::Rect start = screenRectOf("SefereCik");
    EXPECT_GT(shareOfColour(image, start, glm::vec3(content::palette::kAmber)), 0.4f);
    EXPECT_GT(shareOfColour(image, start, glm::vec3(1, 1, 1), 0.1f), 0.01f) << "its caption in white";
}

// These machines draw with Mesa's llvmpipe: the first start notices it, starts at Düşük and keeps that.
TEST_F(WindowGame, ASoftwareRasteriserStartsAtTheLowPresetAndTheSettingsSaySo) {
    // A precondition of the test: with a hardware renderer it stops here and prints the device it
    // found.
    ASSERT_TRUE(engine().get<engine::Renderer>().softwareRasteriser())
        << engine().get<engine::Renderer>().device();
    bootToMenu();
    const Settings& settings = engine().get<content::SettingsService>().settings();
    // The whole struct is compared, so a field that differs from the defaults with the Low preset
    // applied fails too, not just the graphics ones.
    EXPECT_EQ(settings, withPreset(Settings{}, GraphicsPreset::Low));
    EXPECT_EQ(driver().prefInt(keys::own::ayar::GolgeCozunurlugu), 512) << "kept for the next start";
    EXPECT_FLOAT_EQ(engine().get<engine::Renderer>().quality().renderScale, 0.5f);
    ASSERT_TRUE(driver().press("Ayarlar"));
    EXPECT_EQ(driver().label("YazilimCiziciNotu"), "Yazılımla çiziliyor: ilk açılışta Düşük seçildi");
    EXPECT_EQ(driver().findAnywhere("GrafikDusuk")->getComponentInChildren<engine::ui::Text>()->text,
              "[Düşük]");
}

TEST_F(WindowGame, ClickOnAButtonThroughSdlOpensTheNextScreen) {
    bootToMenu();
    const engine::ui::Rect start = screenRectOf("SefereCik");
    // An empty rectangle has no meaningful centre, so the test stops before clicking at a stray
    // point.
    ASSERT_FALSE(start.empty());
    clickAt(start.center());
    frames(2);
    EXPECT_EQ(driver().sceneIndex(), scenes::RotaSecimi);
}

TEST_F(WindowGame, ClickBesideAButtonDoesNothing) {
    bootToMenu();
    const engine::ui::Rect start = screenRectOf("SefereCik");
    // Only x misses: the point is 40 pixels left of the button's left edge but level with its
    // middle.
    clickAt({start.min.x - 40, start.center().y});
    frames(2);
    EXPECT_EQ(driver().sceneIndex(), scenes::AnaMenu);
}

} // namespace
} // namespace sefer::test
