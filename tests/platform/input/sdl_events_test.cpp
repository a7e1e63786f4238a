// Real SDL events pushed into SDL's own queue: what the window's event loop delivers on a desktop.
#include "platform/core/engine.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <cstring>

#include <SDL.h>

namespace engine::test {
namespace {

// Builds synthetic SDL events and queues them; nothing reaches the Input until engine.step() runs.
// The helpers take SDL's window coordinates, with y down, while the expected values have y up.
class SdlInput : public ::testing::Test {
protected:
    Engine engine;
    Input* input = nullptr;

    // The Input is created here rather than in a member initialiser because ASSERT macros return
    // from the function they are in, which a constructor does not allow. A failed assertion in
    // SetUp keeps the test body from running.
    void SetUp() override {
        input = &engine.provide(std::make_unique<Input>(engine, InputSource::Sdl));
        ASSERT_FALSE(engine.log().contains("could not start"));
        ASSERT_FALSE(input->touchScreenPresent()) << "these tests expect the mouse to stand in for touch 0";
        // A fixed size makes the expected positions exact: y is flipped against the height of 600
        // and finger positions are scaled by 800 and 600.
        input->setScreenSize({800, 600});
    }
    // SDL copies the event into its queue, so a local is enough. SDL_PushEvent returns 1 when
    // queued, 0 when filtered out and a negative value on error. A failure here ends only this
    // helper; the test goes on.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // SDL does not work out the relative motion of a pushed event, so callers must pass dx and dy
    // that agree with the previous position.
    static void mouseMove(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        push(e);
    }
    // Only the keycode is filled in, not the scancode, so these tests depend on keys being looked
    // up by keycode.
    static void key(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
};

TEST_F(SdlInput, AGamepadsButtonsAreKeysAndItsTriggersDrive) {
    auto button = [](Uint8 b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        // The test opens no pad for this id; the events alone have to be enough.
        e.cbutton.which = 7;
        e.cbutton.button = b;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    };
    auto trigger = [](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = axis;
        e.caxis.value = value;
        push(e);
    };
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    engine.step();
    EXPECT_TRUE(input->getKeyDown(Key::PadA));
    EXPECT_TRUE(input->getKey(Key::PadLeft));
    button(SDL_CONTROLLER_BUTTON_A, false);
    engine.step();
    EXPECT_TRUE(input->getKeyUp(Key::PadA));
    EXPECT_FALSE(input->getKey(Key::PadA));

    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    engine.step();
    EXPECT_FLOAT_EQ(input->getAxis(engine::axes::Vertical), 1) << "the right trigger drives forward";
    // Both changes fall in one frame: the right trigger must be back at 0, or the two would pull
    // against each other and the axis would not show a clean -1.
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    engine.step();
    EXPECT_FLOAT_EQ(input->getAxis(engine::axes::Vertical), -1) << "the left one backwards";
    // 3000 of 32767 is about 0.09, small enough to count as a trigger at rest.
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 3000);
    engine.step();
    EXPECT_FLOAT_EQ(input->getAxis(engine::axes::Vertical), 0) << "a resting trigger reads nothing";
}

TEST_F(SdlInput, TheLeftMouseButtonIsTouchZeroThroughEveryPhase) {
    mouseButton(true, 100, 50);
    engine.step();
    ASSERT_EQ(input->touchCount(), 1);
    Touch t = input->getTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, glm::vec2(100, 550)) << "origin bottom-left, y up";

    engine.step();
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Stationary);

    // Window y goes from 50 to 40, which is 550 to 560 after the flip, so the delta is (10, 10)
    // although yrel is -10.
    mouseMove(110, 40, 10, -10);
    engine.step();
    t = input->getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, glm::vec2(10, 10));
    EXPECT_EQ(t.position, glm::vec2(110, 560));

    mouseButton(false, 110, 40);
    engine.step();
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input->lastInputWasTouch()) << "the click's end, carried over a frame, is still the mouse's";
    // The Ended touch was still listed for its own frame; it takes one more step for the count to
    // fall to 0.
    engine.step();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(SdlInput, AClickWithinOneFrameStillShowsItsBeganFrame) {
    mouseButton(true, 10, 10);
    // The release is queued before any step, yet it must not swallow the press: Began shows in the
    // first frame, Ended in the second, and the touch is gone in the third.
    mouseButton(false, 10, 10);
    engine.step();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Began);
    engine.step();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Ended);
    engine.step();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(SdlInput, MouseMovementIsTheMouseAxisOnlyWithTheRightButton) {
    mouseMove(300, 300, 0, 0);
    engine.step();
    mouseMove(320, 290, 20, -10);
    engine.step();
    EXPECT_FLOAT_EQ(input->getAxis(engine::axes::MouseX), 0);
    mouseButton(true, 320, 290, SDL_BUTTON_RIGHT);
    // 20 pixels at a tenth per pixel give 2.0; window y falls by 20, and the flip makes that +2.0.
    mouseMove(340, 270, 20, -20);
    engine.step();
    EXPECT_FLOAT_EQ(input->getAxis(engine::axes::MouseX), 2.0f);
    EXPECT_FLOAT_EQ(input->getAxis(engine::axes::MouseY), 2.0f) << "moving up the screen is positive";
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(SdlInput, KeyRepeatsAreEditingPressesButNoNewKeyDown) {
    key(SDLK_BACKSPACE, true);
    engine.step();
    EXPECT_TRUE(input->getKeyDown(Key::Backspace));
    key(SDLK_BACKSPACE, true, true);
    key(SDLK_BACKSPACE, true, true);
    engine.step();
    EXPECT_FALSE(input->getKeyDown(Key::Backspace));
    // The list covers one frame: it holds the two repeats and not the first press, which belonged
    // to the frame before.
    EXPECT_EQ(input->keyPresses(), (std::vector<Key>{Key::Backspace, Key::Backspace}));
    key(SDLK_BACKSPACE, false);
    key(SDLK_LEFT, true);
    engine.step();
    EXPECT_TRUE(input->getKeyUp(Key::Backspace));
    EXPECT_FLOAT_EQ(input->getAxis(engine::axes::Horizontal), -1);
}

TEST_F(SdlInput, TypedTextCompositionAndQuit) {
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    // The text field is a fixed array of 32 bytes, so strings copied into it must stay short,
    // counted in UTF-8 bytes with the terminator.
    std::strcpy(edit.edit.text, "ş");
    push(edit);
    engine.step();
    EXPECT_EQ(input->compositionString(), "ş");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "şç");
    push(text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The quit event is only queued so far; the request appears once the step has handled it.
    EXPECT_FALSE(engine.quitRequested());
    engine.step();
    EXPECT_EQ(input->inputString(), "şç");
    EXPECT_EQ(input->compositionString(), "") << "committed text ends the composition";
    EXPECT_TRUE(engine.quitRequested()) << "closing the window asks the engine to quit";
}

TEST_F(SdlInput, RealFingersBecomeTouchesAndTheMouseStopsStandingIn) {
    const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x; // 0..1 across the window
        e.tfinger.y = y; // 0..1 down the window
        push(e);
    };
    finger(SDL_FINGERDOWN, 900, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f);
    engine.step();
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_TRUE(input->touchScreenPresent());
    EXPECT_EQ(input->getTouch(0).fingerId, 0) << "SDL's finger ids become small ones";
    EXPECT_EQ(input->getTouch(1).fingerId, 1);
    // x is 0.25 * 800 = 200 and y is (1 - 0.25) * 600 = 450.
    EXPECT_EQ(input->getTouch(0).position, glm::vec2(200, 450));

    finger(SDL_FINGERMOTION, 901, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 900, 0.25f, 0.25f);
    mouseButton(true, 10, 10); // with a touch screen the mouse is only the mouse
    engine.step();
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input->getTouch(1).phase, TouchPhase::Moved);
    // Going from 0.5 to 0.25 down the window raises the flipped y from 300 to 450.
    EXPECT_EQ(input->getTouch(1).deltaPosition, glm::vec2(0, 150));
    EXPECT_EQ(input->touchCount(), 2);

    finger(SDL_FINGERDOWN, 902, 0.1f, 0.1f);
    engine.step();
    ASSERT_EQ(input->touchCount(), 2);
    // Position in the list and finger id are separate things: finger 901 keeps id 1 and moves to
    // index 0, while the newcomer sits at index 1 with id 0, freed when finger 900 ended.
    EXPECT_EQ(input->getTouch(1).fingerId, 0) << "a new finger takes the lowest free id";
}

TEST_F(SdlInput, GamepadLeftStickCompetesByMagnitude) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Declared as a game controller so that SDL offers it as a gamepad and not as a plain
    // joystick.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test's own handle, needed to set the axes below; the attach call returned only a device
    // index.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    engine.step(); // the pad is announced and opened
    ASSERT_TRUE(engine.log().contains("gamepad connected"));

    struct Case {
        const char* what;
        Sint16 x, y;
        float joystick;
        float horizontal, vertical;
    };
    // The numbers fit a dead zone of 0.2 with the rest stretched to 0..1: 16384 is 0.5, and (0.5 -
    // 0.2) / 0.8 = 0.375; -29490 is -0.9, which gives -0.875. SDL's stick y is positive downwards,
    // so -32767 reads as 1.
    const Case cases[] = {
        {"inside the dead zone", 5000, -3000, 0, 0, 0},
        {"half right, rescaled past the dead zone", 16384, 0, 0, 0.375f, 0},
        {"stick up is positive", 0, -32767, 0, 0, 1},
        {"the stick beats a smaller joystick", -29490, 0, 0.5f, -0.875f, 0},
        {"the joystick beats a smaller stick", 16384, 0, -0.9f, -0.9f, 0},
    };
    for (const auto& c : cases) {
        // Values set on a virtual stick take effect at SDL's next joystick update, so the step
        // must come before the axes are read.
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        input->setVirtualAxis(engine::axes::Horizontal, c.joystick);
        engine.step();
        EXPECT_NEAR(input->getAxis(engine::axes::Horizontal), c.horizontal, 2e-3) << c.what;
        EXPECT_NEAR(input->getAxis(engine::axes::Vertical), c.vertical, 2e-3) << c.what;
    }
    SDL_JoystickClose(stick);
    // Detached after the handle is closed; the last step lets the engine handle the removal while
    // the fixture is still alive.
    SDL_JoystickDetachVirtual(device);
    engine.step();
}

} // namespace
} // namespace engine::test
