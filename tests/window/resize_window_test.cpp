// Resizing the window keeps the layout: the frame is drawn at the new size, every control keeps its place
// relative to its anchor at the canvas's new scale (the menu's column at the right, around the middle; the
// coach's corner controls with their margins), it is drawn where the layout says, and a click finds it
// there.

#include "content/settings_service.h"
#include "content/ui_kit.h"
#include "window_fixture.h"

#include "state/keys.h"
#include "state/scene_indices.h"

#include <cmath>

namespace sefer::test {
namespace {

using engine::ui::Rect;

// clang-format off
const glm::ivec2 kSizes[] = {
    {1920, 1080}, // the same shape, larger
    {1024, 768},  // narrower: 4:3
};
// clang-format on

class ResizedWindow : public WindowGame {
protected:
    void resize(glm::ivec2 size) {
        m_window->setSize(size);
        frames(3);
    }
};

TEST_F(ResizedWindow, TheMenuKeepsItsPlaceAtTheNewScaleAndTakesClicksWhereItIsDrawn) {
    bootToMenu();
    const Rect before = screenRectOf("SefereCik");
    ASSERT_FALSE(before.empty());
    for (const glm::ivec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        resize(size);
        const engine::Image image = frame();
        ASSERT_EQ(glm::ivec2(image.width, image.height), size);
        const Rect now = screenRectOf("SefereCik");
        // The button keeps its shape, and its distances from the right edge and the middle grow with it.
        const float scale = now.width() / before.width();
        if (size.x * 720 == size.y * 1280) {
            EXPECT_NEAR(scale, float(size.x) / 1280, 0.01f) << "the same shape: the same picture, larger";
        }
        EXPECT_NEAR(now.height(), before.height() * scale, 1.0f);
        EXPECT_NEAR(float(size.x) - now.max.x, (1280 - before.max.x) * scale, 1.5f);
        EXPECT_NEAR(now.center().y - float(size.y) / 2, (before.center().y - 360) * scale, 1.5f);
        EXPECT_GT(shareOfColour(image, now, glm::vec3(content::palette::kAmber)), 0.4f)
            << "drawn where laid out";
    }
    clickAt(screenRectOf("SefereCik").center());
    frames(2);
    EXPECT_EQ(driver().sceneIndex(), scenes::RotaSecimi) << "a click lands where the button is now";
}

TEST_F(ResizedWindow, TheCoachsCornerControlsKeepTheirMarginsAtTheNewScale) {
    bootToMenu();
    auto& settings = engine().get<content::SettingsService>();
    Settings always = settings.settings();
    always.touchControls = TouchControls::Always;
    settings.change(always);
    driver().setPref(keys::Baslangic, "34");
    driver().setPref(keys::Bitis, "6");
    driver().setPref(keys::Otobus, "Serta");
    ASSERT_TRUE(driver().open("34"));
    frames(3);
    // The engine control at the bottom right, the city's way back at the top left.
    const Rect engineBefore = screenRectOf("MotorButonu");
    const Rect backBefore = screenRectOf("AnaMenuButonu");
    ASSERT_FALSE(engineBefore.empty());
    ASSERT_FALSE(backBefore.empty());
    for (const glm::ivec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        resize(size);
        const Rect engineNow = screenRectOf("MotorButonu");
        const Rect backNow = screenRectOf("AnaMenuButonu");
        const float scale = engineNow.width() / engineBefore.width();
        EXPECT_NEAR(float(size.x) - engineNow.max.x, (1280 - engineBefore.max.x) * scale, 1.5f);
        EXPECT_NEAR(engineNow.min.y, engineBefore.min.y * scale, 1.5f);
        EXPECT_NEAR(backNow.min.x, backBefore.min.x * scale, 1.5f);
        EXPECT_NEAR(float(size.y) - backNow.max.y, (720 - backBefore.max.y) * scale, 1.5f);
        EXPECT_GT(shareOfColour(frame(), engineNow, glm::vec3(content::palette::kRed)), 0.4f)
            << "the engine control is drawn where laid out";
    }
}

} // namespace
} // namespace sefer::test
