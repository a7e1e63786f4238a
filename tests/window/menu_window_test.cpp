/*
 * Boots the game to its main menu and checks both ends of the player's path: the pixels of a drawn
 * frame, and clicks sent through SDL. Each test finds a control's rectangle by object name, then
 * samples colours inside it or clicks relative to it and compares the scene index after a few
 * frames.
 */
#include "content/ui_kit.h"
#include "window_fixture.h"

#include "state/scene_indices.h"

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

TEST_F(WindowGame, ClickOnAButtonThroughSdlOpensTheNextScreen) {
    bootToMenu();
    const engine::ui::Rect start = screenRectOf("SefereCik");
    ASSERT_FALSE(start.empty());
    clickAt(start.center());
    frames(2);
    EXPECT_EQ(driver().sceneIndex(), scenes::RotaSecimi);
}

TEST_F(WindowGame, ClickBesideAButtonDoesNothing) {
    bootToMenu();
    const engine::ui::Rect start = screenRectOf("SefereCik");
    // The point is 40 pixels left of the button's edge at the button's own mid-height, so only the
    // horizontal reach of its hit area decides the result.
    clickAt({start.min.x - 40, start.center().y});
    frames(2);
    EXPECT_EQ(driver().sceneIndex(), scenes::AnaMenu);
}

} // namespace
} // namespace sefer::test
