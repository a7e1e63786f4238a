/*
 * Drives buttons and sliders with simulated fingers and reads back the events they fire and the
 * values they take. Touches enter through the fixture, and the probes gather the resulting
 * callbacks in one list, so the tests compare both their number and their order. Controls are
 * built first, then the engine is stepped, and only then are they touched. Points are screen
 * pixels with y upwards; on the default screen the canvas centre is (960, 540) and one canvas unit
 * is one pixel.
 */
#include "ui_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::ui::test {
namespace {

/// Records which events a button fired.
struct ButtonProbe {
    // The handlers capture this, so a probe must stay where it was built and outlive any event its
    // button can still fire.
    explicit ButtonProbe(Button& b) {
        b.onPress.add("Probe.Press", [this] { events.push_back("press"); });
        b.onRelease.add("Probe.Release", [this] { events.push_back("release"); });
        b.onClick.add("Probe.Click", [this] { events.push_back("click"); });
    }
    std::vector<std::string> events;
};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        f.build.eventSystem();
        canvas = &f.canvasObject();
        button = &f.build.button(*canvas, "SefereCik", "Sefere Çık", UiRect::centered({0, 0}, {300, 120}));
        probe = std::make_unique<ButtonProbe>(*button);
        f.engine.step();
    }

    std::unique_ptr<ButtonProbe> probe; ///< before the engine, whose shutdown lets go of held buttons
    UiFixture f;
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    const glm::vec2 inside{960, 540};
    // The button spans x 810 to 1110, so this point at x 1160 is 50 pixels past its right edge.
    const glm::vec2 outside{960 + 200, 540};
};

TEST_F(ButtonTest, TapInsideClicks) {
    f.press(inside);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"press"})) << "the press fires on the frame it begins";
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getComponent<Image>()->tint(), button->pressedColor) << "the pressed look";
    f.release(inside);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, ReleaseOutsideLetsGoWithoutAClick) {
    f.press(inside);
    // The finger leaves while still down: the button owes a release, so that it does not stay
    // pressed, but no click.
    f.moveTo(outside);
    f.release(outside);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ButtonTest, TapOutsideOrOnALockedButtonDoesNothing) {
    f.tap(outside);
    EXPECT_TRUE(probe->events.empty());
    button->interactable = false;
    f.tap(inside);
    EXPECT_TRUE(probe->events.empty());
    EXPECT_FALSE(button->click()) << "nor does a click from code";
    button->interactable = true;
    // A click from code involves no finger, so it adds neither a press nor a release. The single
    // entry also shows that the locked attempts left nothing behind.
    EXPECT_TRUE(button->click());
    EXPECT_EQ(probe->events, (std::vector<std::string>{"click"}));
}

TEST_F(ButtonTest, ASecondEventSystemDoesNotDoubleTheTaps) {
    f.scene().createObject("IkinciEventSystem").addComponent<EventSystem>();
    // If both event systems passed on the same finger, the list after the tap would hold six
    // entries instead of three.
    f.engine.step();
    f.tap(inside);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(ButtonTest, TwoPedalsHeldByTwoFingers) {
    Button& gas = f.build.button(*canvas, "Gaz", "", UiRect::centered({400, 0}, {200, 200}));
    // This probe is a local and goes before the engine, whose shutdown lets go of held buttons, so
    // the test has to lift this pedal's finger itself.
    ButtonProbe gasProbe(gas);
    f.engine.step();
    f.press(inside, 0);
    f.press({1360, 540}, 1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(gas.isPressed());
    f.release({1360, 540}, 1);
    EXPECT_TRUE(button->isPressed()) << "the other finger still holds its pedal";
    EXPECT_FALSE(gas.isPressed());
    EXPECT_EQ(gasProbe.events, (std::vector<std::string>{"press", "release", "click"}));
    f.release(inside, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, TheTopButtonAloneTakesTheTap) {
    // Made later in the same canvas, the cover lies over the middle of the first button, and the
    // tap point is inside both.
    Button& cover = f.build.button(*canvas, "Cover", "", UiRect::centered({0, 0}, {100, 100}));
    ButtonProbe coverProbe(cover);
    f.engine.step();
    f.tap(inside);
    EXPECT_EQ(coverProbe.events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(ButtonTest, BindingsKeepTheirOperationNames) {
    ASSERT_EQ(button->onClick.bindings().size(), 1u);
    EXPECT_EQ(button->onClick.bindings()[0].operation, "Probe.Click");
    // A binding that destroys its own button while the event fires runs to the end safely.
    button->onClick.add("Sahne.Kapat", [this] { f.scene().destroy(button->gameObject()); });
    // Added after the binding that destroys the button, this one shows that the remaining bindings
    // still run.
    button->onClick.add("Probe.After", [this] { probe->events.push_back("after"); });
    f.tap(inside);
    EXPECT_EQ(probe->events.back(), "after");
    // The object is gone by now, so button dangles and must not be used from here on.
    EXPECT_EQ(f.scene().find("SefereCik"), nullptr);
}

TEST_F(ButtonTest, DraggingAListDoesNotClickItsRows) {
    ScrollView view = f.build.scrollView(*canvas, "Liste", UiRect::centered({0, -300}, {400, 300}));
    std::vector<Button*> rows;
    rows.reserve(8);
    for (int i = 0; i < 8; ++i)
        rows.push_back(&f.build.button(view.content.gameObject(), "Firma" + std::to_string(i), "Firma",
                                       UiRect::centered({0, 0}, {0, 90})));
    ButtonProbe rowProbe(*rows[0]);
    f.engine.step();
    // Read after the step, because the list places its rows itself, whatever position they were
    // built with.
    const glm::vec2 onRow = rows[0]->getComponent<RectTransform>()->screenRect().center();
    EXPECT_EQ(view.scroll.normalizedPosition.y, 1.0f);
    f.press(onRow);
    // The drag takes two moves, and the list has to follow their total of 100 pixels, not just the
    // last 60.
    f.moveTo(onRow + glm::vec2(0, 40));
    f.moveTo(onRow + glm::vec2(0, 100));
    f.release(onRow + glm::vec2(0, 100));
    EXPECT_EQ(rowProbe.events, (std::vector<std::string>{"press", "release"})) << "no click after a drag";
    const float hidden = view.scroll.hiddenSize().y;
    ASSERT_GT(hidden, 0.0f);
    // Position 1 is the top of the list and 0 its bottom, so dragging up lowers it. With 420
    // hidden, for example, 100 pixels would bring it to about 0.762.
    EXPECT_NEAR(view.scroll.normalizedPosition.y, 1.0f - 100.0f / hidden, 1e-4f)
        << "the list followed the finger";
}

// One assignment to the slider. The cases share a slider and run in order, so whether one fires
// depends on the value left by the case before it.
struct SliderCase {
    const char* what;
    float assigned;
    float expected;
    bool fires;
};

TEST(Slider, WholeLiraInItsRange) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    Slider& slider = f.build.slider(canvas, "Fiyat", UiRect::centered({0, 0}, {1200, 60}), 30, 150, 75, true);
    std::vector<float> fired;
    slider.onValueChanged.add("BiletSatış.Fiyat", [&](float v) { fired.push_back(v); });
    EXPECT_EQ(slider.value(), 75.0f);
    const SliderCase cases[] = {
        {"rounds to whole lira", 87.6f, 88, true},
        {"the same value again", 87.6f, 88, false},
        {"already whole", 88.0f, 88, false},
        {"rounds down", 90.4f, 90, true},
        {"half rounds away from zero", 90.5f, 91, true},
        {"clamped at the top", 200, 150, true},
        {"the top again", 150, 150, false},
        {"clamped at the bottom", -5, 30, true},
        {"not a number", std::nanf(""), 30, false},
    };
    for (const SliderCase& c : cases) {
        fired.clear();
        slider.setValue(c.assigned);
        EXPECT_EQ(slider.value(), c.expected) << c.what;
        // An event carries the rounded and clamped value, not the assigned one: 200 gives a single
        // 150.
        EXPECT_EQ(fired, c.fires ? std::vector<float>{c.expected} : std::vector<float>{}) << c.what;
    }
    slider.wholeNumbers = false;
    slider.setValue(87.6f);
    EXPECT_FLOAT_EQ(slider.value(), 87.6f);
}

TEST(Slider, FollowsTheFinger) {
    UiFixture f;
    f.build.eventSystem();
    GameObject& canvas = f.canvasObject();
    // At this width the track is 1200 long for a range of 120, so 10 pixels are worth 1 and
    // halfway is 30 + 60 = 90.
    Slider& slider = f.build.slider(canvas, "Fiyat", UiRect::centered({0, 0}, {1260, 60}), 30, 150, 75, true);
    f.engine.step();
    // The handle travels over x 360 … 1560: the slider less half a handle at each end.
    const Rect track = slider.handleRect->parentRect()->screenRect();
    EXPECT_NEAR(track.min.x, 360, 1e-3f);
    EXPECT_NEAR(track.width(), 1200, 1e-3f);
    f.press({track.min.x + track.width() * 0.5f, 540});
    EXPECT_EQ(slider.value(), 90.0f) << "a press sets the value under the finger";
    // This point is beyond the slider itself, which ends at x 1590. The finger that pressed it
    // keeps hold, and the value stops at the maximum.
    f.moveTo({track.max.x + 300, 540});
    EXPECT_EQ(slider.value(), 150.0f);
    f.moveTo({track.min.x + track.width() * 0.25f, 540});
    EXPECT_EQ(slider.value(), 60.0f);
    f.release({track.min.x + track.width() * 0.25f, 540});
    // Another frame places the handle and the fill for the last value: at 60 the handle's centre
    // is at x 660 and the fill is 300 wide.
    f.engine.step();
    EXPECT_NEAR(slider.handleRect->screenRect().center().x, track.min.x + track.width() * 0.25f, 1e-2f)
        << "the handle sits at the value";
    EXPECT_NEAR(slider.fillRect->screenRect().width(), track.width() * 0.25f, 1e-2f);
}

} // namespace
} // namespace engine::ui::test
