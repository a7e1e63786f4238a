/*
 * Checks how injected input becomes per-frame state: axes, key edges, mouse deltas, touches and
 * text. Each test queues input on an Input built with the Injected source, calls engine.step() to
 * make it current, then reads the result back. Key edges, mouse deltas and text last one frame, so
 * the number of steps between calls is part of what is tested. Clearing an axis override and
 * setting the clipboard show at once, without a step.
 */
#include "platform/core/engine.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

class InjectedInput : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine: members are initialised in declaration order and this one is built
    // from it. The unique_ptr goes to provide(), so the fixture holds only a reference.
    Input& input = engine.provide(std::make_unique<Input>(engine, InputSource::Injected));
};

TEST_F(InjectedInput, ArrowsAndWasdDriveTheAxesAndTheLargestMagnitudeWins) {
    struct Case {
        const char* what;
        std::vector<Key> held;
        float joystickX;
        float horizontal;
        float vertical;
    };
    // Keys on one axis count as -1, 0 or 1 together: W with Up gives 1, not 2, and Left with Right
    // gives 0. That sum then competes with the joystick by size, so 0.25 wins over cancelled keys
    // but 0.5 loses to -1.
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"right arrow", {Key::Right}, 0, 1, 0},
        {"A", {Key::A}, 0, -1, 0},
        {"left and right cancel", {Key::Left, Key::Right}, 0, 0, 0},
        {"W and up", {Key::W, Key::Up}, 0, 0, 1},
        {"S", {Key::S}, 0, 0, -1},
        {"joystick alone", {}, -0.3f, -0.3f, 0},
        {"a key beats a smaller joystick", {Key::Left}, 0.5f, -1, 0},
        {"joystick beats keys that cancel", {Key::A, Key::D}, 0.25f, 0.25f, 0},
    };
    for (const auto& c : cases) {
        for (Key k : c.held)
            input.holdKey(k, true);
        input.setVirtualAxis(engine::axes::Horizontal, c.joystickX);
        engine.step();
        EXPECT_FLOAT_EQ(input.getAxis(engine::axes::Horizontal), c.horizontal) << c.what;
        EXPECT_FLOAT_EQ(input.getAxis(engine::axes::Vertical), c.vertical) << c.what;
        // Let go and step once more, or the keys would still be held when the next case is read.
        for (Key k : c.held)
            input.holdKey(k, false);
        engine.step();
    }
}

TEST_F(InjectedInput, AnOverrideReplacesEverySourceUntilCleared) {
    input.holdKey(Key::Right, true);
    input.setAxisOverride(engine::axes::Horizontal, -0.4f);
    engine.step();
    EXPECT_FLOAT_EQ(input.getAxis(engine::axes::Horizontal), -0.4f);
    // No step is needed here: Right is still held underneath, so the axis reads 1 straight away.
    input.clearAxisOverride(engine::axes::Horizontal);
    EXPECT_FLOAT_EQ(input.getAxis(engine::axes::Horizontal), 1);
    EXPECT_FLOAT_EQ(input.getAxis("Jump"), 0);
    EXPECT_FLOAT_EQ(input.getAxis("Jump"), 0);
    EXPECT_EQ(engine.log().count("unknown axis 'Jump'"), 1u) << "logged once";
}

TEST_F(InjectedInput, KeyDownAndUpHoldForOneFrameOnly) {
    input.holdKey(Key::L, true);
    EXPECT_FALSE(input.getKey(Key::L)) << "injected input waits for the next frame";
    engine.step();
    EXPECT_TRUE(input.getKeyDown(Key::L));
    EXPECT_TRUE(input.getKey(Key::L));
    engine.step();
    EXPECT_FALSE(input.getKeyDown(Key::L)) << "down only on the first frame";
    EXPECT_TRUE(input.getKey(Key::L));
    input.holdKey(Key::L, true); // pressing a held key again is no new press
    engine.step();
    EXPECT_FALSE(input.getKeyDown(Key::L));
    input.holdKey(Key::L, false);
    engine.step();
    EXPECT_TRUE(input.getKeyUp(Key::L));
    EXPECT_FALSE(input.getKey(Key::L));
    engine.step();
    EXPECT_FALSE(input.getKeyUp(Key::L));

    input.tapKey(Key::Space);
    engine.step();
    EXPECT_TRUE(input.getKeyDown(Key::Space));
    engine.step();
    EXPECT_TRUE(input.getKeyUp(Key::Space)) << "a tap lets go in the following frame";
    EXPECT_FALSE(input.getKey(Key::Space));
}

TEST_F(InjectedInput, MouseAxesMoveOnlyWhileTheRightButtonIsHeld) {
    // This first position is only a baseline, so the next move has a known delta of (30, -20).
    input.injectMouseMove({100, 100});
    engine.step();
    input.injectMouseMove({130, 80});
    engine.step();
    EXPECT_EQ(input.mouseDelta(), glm::vec2(30, -20));
    EXPECT_FLOAT_EQ(input.getAxis(engine::axes::MouseX), 0) << "no button: no look";
    input.injectMouseButton(MouseButton::Right, true);
    // Moves 10 pixels on both axes in the same frame as the press, and that already counts: 10
    // pixels read as 1.0, a tenth per pixel.
    input.injectMouseMove({140, 90});
    engine.step();
    EXPECT_FLOAT_EQ(input.getAxis(engine::axes::MouseX), 1.0f);
    EXPECT_FLOAT_EQ(input.getAxis(engine::axes::MouseY), 1.0f);
    EXPECT_TRUE(input.getMouseButtonDown(MouseButton::Right));
    engine.step();
    EXPECT_FLOAT_EQ(input.getAxis(engine::axes::MouseX), 0) << "held but not moving";
    EXPECT_EQ(input.touchCount(), 0) << "the right button is no touch";
}

TEST_F(InjectedInput, InjectedFingersGoThroughEveryPhase) {
    input.injectTouch(3, {10, 10}, TouchPhase::Began);
    input.injectTouch(5, {50, 50}, TouchPhase::Began);
    engine.step();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 3);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Began);
    input.injectTouch(3, {14, 13}, TouchPhase::Moved);
    input.injectTouch(5, {50, 50}, TouchPhase::Canceled);
    engine.step();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).deltaPosition, glm::vec2(4, 3));
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Canceled);
    // With nothing injected, the cancelled finger 5 leaves the list after its one frame, while
    // finger 3 stays as Stationary with no delta.
    engine.step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.getTouch(0).deltaPosition, glm::vec2(0));
    EXPECT_EQ(input.getTouch(4).fingerId, -1) << "out of range";
}

TEST_F(InjectedInput, TextAndClipboardWithoutAWindow) {
    input.injectText("ğüş");
    // Two pieces of text within one frame are joined in the order they came.
    input.injectText("İ");
    engine.step();
    EXPECT_EQ(input.inputString(), "ğüşİ");
    engine.step();
    EXPECT_EQ(input.inputString(), "") << "text is per frame";
    input.setClipboard("Sefer 34");
    EXPECT_EQ(input.clipboard(), "Sefer 34");
}

} // namespace
} // namespace engine::test
