/*
 * Drives an on-screen pad with injected fingers and reads the result from the input system's
 * horizontal and vertical axes. Each press, move or release steps the engine one frame, so the
 * axes can be read straight after it.
 */
#include "platform/input/axes.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/virtual_joystick.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace engine::ui::test {
namespace {

class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() {
        f.build.eventSystem();
        GameObject& canvas = f.canvasObject();
        // A pad of radius 100 px centred on (960, 540) with a 60 px knob.
        Image& pad = f.build.panel(canvas, "Joystick", UiRect::centered({0, 0}, {200, 200}));
        joystick = &pad.gameObject().addComponent<VirtualJoystick>();
        knob = f.build.panel(pad.gameObject(), "Kol", UiRect::centered({0, 0}, {60, 60}))
                   .gameObject()
                   .getComponent<RectTransform>();
        joystick->handle = Ref<RectTransform>(knob);
        // Runs one frame with the finished pad before a test touches it.
        f.engine.step();
    }
    float horizontal() const { return f.input.getAxis(engine::axes::Horizontal); }
    float vertical() const { return f.input.getAxis(engine::axes::Vertical); }

    UiFixture f;
    VirtualJoystick* joystick = nullptr;
    RectTransform* knob = nullptr;
    const glm::vec2 centre{960, 540};
};

TEST_F(JoystickTest, FingerOffsetFromTheCentreIsTheAxes) {
    f.press(centre + glm::vec2(50, 0));
    EXPECT_NEAR(horizontal(), 0.5f, 0.02f);
    EXPECT_NEAR(vertical(), 0.0f, 0.02f);
    f.moveTo(centre + glm::vec2(0, -80));
    EXPECT_NEAR(horizontal(), 0.0f, 0.02f);
    EXPECT_NEAR(vertical(), -0.8f, 0.02f) << "down the screen is back";
    // The knob's centre travels 70 px at most, the pad's radius of 100 less the knob's 30, so -0.8
    // puts it at -56.
    EXPECT_NEAR(knob->anchoredPosition.y, -0.8f * 70, 1.0f) << "the knob follows, inside the rim";
}

TEST_F(JoystickTest, BeyondTheRimTheAxesStayOnTheUnitCircle) {
    // The touch begins on the pad and is then dragged off it. On the diagonal both axes should
    // read about 0.707, not 1 each.
    f.press(centre + glm::vec2(10, 10));
    f.moveTo(centre + glm::vec2(300, 300));
    const glm::vec2 v{horizontal(), vertical()};
    EXPECT_NEAR(glm::length(v), 1.0f, 0.01f);
    EXPECT_NEAR(v.x, v.y, 0.01f);
}

TEST_F(JoystickTest, LettingGoCentresAndTheRestingThumbReadsZero) {
    f.press(centre + glm::vec2(60, 60));
    f.release(centre + glm::vec2(60, 60));
    EXPECT_EQ(horizontal(), 0.0f);
    EXPECT_EQ(vertical(), 0.0f);
    EXPECT_EQ(knob->anchoredPosition, glm::vec2(0));
    // About 3.6 px from the centre, under 4% of the radius.
    f.press(centre + glm::vec2(3, 2));
    EXPECT_EQ(horizontal(), 0.0f) << "inside the dead zone";
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeThePadOver) {
    f.press(centre + glm::vec2(50, 0), 0);
    f.press(centre + glm::vec2(-50, 0), 1);
    // Had the second finger taken over, this would read about -0.5.
    EXPECT_GT(horizontal(), 0.4f);
    f.release(centre + glm::vec2(-50, 0), 1);
    EXPECT_GT(horizontal(), 0.4f) << "the steering finger still holds it";
}

TEST_F(JoystickTest, DisablingThePadReleasesTheAxes) {
    f.press(centre + glm::vec2(50, 0));
    joystick->gameObject().setActive(false);
    // Switching the pad off injects no touch and so steps no frame; this one lets the change reach
    // the axes while the finger is still down.
    f.engine.step();
    EXPECT_EQ(horizontal(), 0.0f);
}

} // namespace
} // namespace engine::ui::test
