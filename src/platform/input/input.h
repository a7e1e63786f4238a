#pragma once
// The input service: axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y"), keys with per-frame down and
// up tests, touches (the left mouse button is finger 0 on a device without a touch screen), the mouse,
// typed text and IME composition, the clipboard and the screen size. One per engine (engine.provide),
// main thread only.
//
// Input owns the SDL event pump: its beginFrame hook (the first step of every frame) drains SDL's event
// queue, so what happened since the last frame is what this frame sees; a window close asks the engine
// to quit. Injected input (tests, scripts, the autopilot) is queued and takes effect at the next
// beginFrame exactly like a real event, so `holdKey(Key::L, true); engine.step();` makes getKeyDown(L)
// true during that step. With InputSource::Injected SDL is never touched (headless runs).

#include "platform/core/engine_service.h"
#include "platform/input/axes.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Engine;

enum class InputSource { Sdl, Injected };

enum class MouseButton { Left, Right, Middle };

/// What the player used last: the screens show the prompts of that device and the focus highlight only
/// for the keyboard and the gamepad.
enum class InputDevice { None, Keyboard, Mouse, Touch, Gamepad };

/// A gamepad's maker, as SDL tells it from the device: the prompts name its buttons as printed on it.
enum class PadFamily { Generic, Xbox, PlayStation, Nintendo };

class Input : public EngineService {
public:
    /// Mouse movement in pixels is scaled by this for the "Mouse X" / "Mouse Y" axes.
    static constexpr float kMouseAxisScale = 0.1f;
    /// Gamepad stick values below this magnitude read as 0 (the stick never rests exactly centred).
    static constexpr float kStickDeadZone = 0.2f;

    explicit Input(Engine& engine, InputSource source = InputSource::Sdl);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void beginFrame() override;

    /// "Horizontal" / "Vertical": the largest in magnitude of the virtual joystick, the arrow keys or
    /// WASD (−1, 0, 1) and the gamepad's left stick; up and right are positive. "Vertical" also takes a
    /// gamepad's triggers: the right one forward, the left one back. "Mouse X" / "Mouse Y":
    /// the mouse movement this frame × 0.1 while the right button is held (up is positive), else 0.
    /// An override replaces all of that. Unknown names read 0 and are logged once.
    float getAxis(std::string_view name) const;
    /// Written by the on-screen joystick; kept until written again.
    void setVirtualAxis(std::string_view name, float value);
    void setAxisOverride(std::string_view name, float value);
    void clearAxisOverride(std::string_view name);

    /// Held now.
    bool getKey(Key key) const;
    /// Went down this frame (auto-repeat does not count).
    bool getKeyDown(Key key) const;
    bool getKeyUp(Key key) const;
    /// Every key press of this frame in order, auto-repeats included (what text fields edit with).
    const std::vector<Key>& keyPresses() const { return m_keyPresses; }
    /// Takes this frame's press of `key` for one reader (the UI's focus, which runs first): getKeyDown
    /// reads false for everyone after. Holding and releasing the key are not changed.
    void consumeKeyDown(Key key);

    /// The gamepads' left stick with its dead zone (the largest of all pads), up and right positive; the
    /// keys and the on-screen joystick are not in it.
    glm::vec2 leftStick() const;
    /// The device of the last key, button, stick, click or finger (a mouse move alone does not count).
    InputDevice lastDevice() const { return m_lastDevice; }
    /// The family of the gamepad used last (or connected last, before any was used).
    PadFamily padFamily() const { return m_padFamily; }

    int touchCount() const { return int(m_touches.size()); }
    /// Touch i of this frame, in the order the fingers went down; an index out of range gives a
    /// default Touch with finger id −1.
    Touch getTouch(int index) const;
    const std::vector<Touch>& touches() const { return m_touches; }
    /// False when the mouse stands in for touch 0.
    bool touchScreenPresent() const { return m_touchScreen; }
    /// The last key, button, stick or finger came from a touch screen (a real or injected finger; the
    /// mouse standing in for one does not count). False until something is touched.
    bool lastInputWasTouch() const { return m_lastInputTouch; }
    /// The window lost the keyboard focus (or was minimised) this frame.
    bool focusLost() const { return m_focusLost; }

    glm::vec2 mousePosition() const { return m_mousePosition; }
    glm::vec2 mouseDelta() const { return m_mouseDelta; }
    float mouseWheel() const { return m_wheel; }
    bool getMouseButton(MouseButton button) const;
    bool getMouseButtonDown(MouseButton button) const;
    bool getMouseButtonUp(MouseButton button) const;

    /// UTF-8 text typed this frame.
    const std::string& inputString() const { return m_text; }
    /// The IME's composition text in progress (empty when none).
    const std::string& compositionString() const { return m_composition; }
    /// Text events are on while a text field has the focus (shows the IME / on-screen keyboard).
    void startTextInput();
    void stopTextInput();
    bool textInputActive() const { return m_textInput; }

    std::string clipboard() const;
    void setClipboard(std::string_view text);

    /// Pixels of the drawable screen (origin bottom-left); follows window resizes.
    glm::ivec2 screenSize() const { return m_screenSize; }
    void setScreenSize(glm::ivec2 size);

    // ---- injection: queued, applied at the next beginFrame ----
    void holdKey(Key key, bool down);
    /// Down in the next frame, up in the one after.
    void tapKey(Key key);
    /// Began, Moved (to `position`), Stationary (no-op), Ended or Canceled for an injected finger.
    void injectTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    void injectMouseMove(glm::vec2 position);
    void injectMouseButton(MouseButton button, bool down);
    void injectText(std::string_view utf8);
    void injectFocusLost();
    /// A finger on the touch screen that touches nothing in particular (a script's tap on a control it
    /// names): only lastInputWasTouch() changes.
    void injectTouchScreenUse();
    /// A gamepad's left stick (each axis −1 … 1, up positive) until set again.
    void injectLeftStick(glm::vec2 value);
    /// The family the next injected pad buttons come from.
    void injectPadFamily(PadFamily family);

private:
    struct Event {
        enum class Kind {
            Key,
            KeyRepeat,
            Touch,
            MouseMove,
            MouseButton,
            Wheel,
            Text,
            Composition,
            FocusLost,
            TouchScreenUse,
            Stick,
            Family
        };
        Kind kind;
        Key key = Key::Count;
        bool down = false;
        bool tap = false; ///< a key press whose release follows in the next frame
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0};
        MouseButton button = MouseButton::Left;
        std::string text;
        PadFamily family = PadFamily::Generic;
        bool mouse = false; ///< a touch phase of the mouse's stand-in for touch 0
    };

    void apply(const Event& e);
    void pumpSdl();
    /// `mouse`: the mouse standing in for touch 0, whose phases carried over to the next frame are no touch.
    void touchEvent(int finger, glm::vec2 position, TouchPhase phase, bool mouse = false);
    void keyEvent(Key key, bool down, bool repeat);
    float stickAxis(int axis) const;
    float triggerAxis() const;
    int fingerFor(std::int64_t sdlFinger, bool create);

    Engine& m_engine;
    InputSource m_source;
    bool m_sdlReady = false;
    bool m_touchScreen = false;
    bool m_textInput = false;
    bool m_lastInputTouch = false;
    bool m_focusLost = false;
    InputDevice m_lastDevice = InputDevice::None;
    PadFamily m_padFamily = PadFamily::Generic;

    std::bitset<kKeyCount> m_held;
    std::bitset<kKeyCount> m_pressed;
    std::bitset<kKeyCount> m_released;
    std::vector<Key> m_keyPresses;

    std::vector<Touch> m_touches;
    std::vector<Event> m_queue;    ///< injected, for the next frame
    std::vector<Event> m_deferred; ///< ends of touches that began this frame, tap releases
    std::map<std::int64_t, int> m_sdlFingers;

    glm::vec2 m_mousePosition{0};
    glm::vec2 m_mouseDelta{0};
    float m_wheel = 0;
    unsigned m_buttons = 0;
    unsigned m_buttonsPressed = 0;
    unsigned m_buttonsReleased = 0;

    std::string m_text;
    std::string m_composition;
    std::string m_localClipboard; ///< used when SDL video (and so its clipboard) is not running

    std::map<std::string, float, std::less<>> m_virtualAxes;
    std::map<std::string, float, std::less<>> m_overrides;
    std::map<std::int32_t, glm::vec2> m_sticks;   ///< per open gamepad, raw left stick (y down)
    std::map<std::int32_t, PadFamily> m_families; ///< per open gamepad
    std::map<std::int32_t, glm::vec2> m_triggers; ///< per gamepad, left and right trigger, 0 … 1
    mutable std::set<std::string, std::less<>> m_unknownAxes;

    glm::ivec2 m_screenSize{1280, 720};
    glm::vec2 m_pointScale{1}; ///< drawable pixels per window coordinate (HiDPI)
};

} // namespace engine
