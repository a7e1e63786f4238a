/*
 * Turns SDL events and injected ones into a snapshot of keys, touches, mouse, gamepads and text
 * that the game queries during a frame. beginFrame drops the last frame's edges and deltas, then
 * applies the events deferred from that frame, then the injected queue, then whatever SDL has
 * pending. Most events pass through apply, which updates the state directly or by way of keyEvent
 * and touchEvent; real fingers, pad sticks and triggers are written by pumpSdl itself. Held keys,
 * buttons, sticks and virtual axes last until changed, while edges, deltas, wheel and text last
 * one frame. Without a touch screen the left mouse button also acts as a finger.
 */
#include "platform/input/input.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/axes.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <SDL.h>

namespace engine {
namespace {

// fingerFor gives a lone real finger the same id, so code that follows touch 0 works with either.
constexpr int kMouseFinger = 0;
/// The stick that tests and scripts hold, beside the real pads'.
constexpr std::int32_t kInjectedPad = -1;

// Holds only while the pad keys stand together in the enum, from PadA to PadRight.
bool isPadKey(Key key) {
    return key >= Key::PadA && key <= Key::PadRight;
}

PadFamily familyOf(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return PadFamily::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return PadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return PadFamily::Nintendo;
    default:
        return PadFamily::Generic;
    }
}

// The ranges rely on SDL's letter and digit codes being consecutive and on Key listing A to Z and
// Alpha0 to Alpha9 in the same order: SDLK_d is 3 past SDLK_a and becomes Key::A + 3. Keycodes
// follow the keyboard layout, not the place of the key. A key without an entry here gives nullopt
// and is dropped by pumpSdl.
std::optional<Key> keyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return Key(int(Key::Alpha0) + (code - SDLK_0));
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Ctrl;
    case SDLK_F3:
        return Key::F3;
    case SDLK_LALT:
    case SDLK_RALT:
        return Key::Alt;
    case SDLK_F11:
        return Key::F11;
    default:
        return std::nullopt;
    }
}

// Pad buttons become ordinary keys, so they share the held, pressed and released tables and the
// key queries with the keyboard.
std::optional<Key> padKeyFromSdl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::PadY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::PadRight;
    default:
        return std::nullopt;
    }
}

std::optional<MouseButton> buttonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

unsigned bit(MouseButton b) {
    return 1u << unsigned(b);
}

// Returns the value furthest from 0 with its sign: {0.3, -0.8, 0.8} gives -0.8, as the first of
// equals wins. An empty list gives 0.
float largestMagnitude(std::initializer_list<float> values) {
    float best = 0;
    for (float v : values)
        if (std::abs(v) > std::abs(best))
            best = v;
    return best;
}

} // namespace

Input::Input(Engine& engine, InputSource source) : m_engine(engine), m_source(source) {
    if (m_source != InputSource::Sdl)
        return;
    // Touches are read as touches and the mouse as the mouse; SDL's stand-ins for each other would
    // count every finger twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A failed start is not fatal: the source falls back to injected input and the engine goes on.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        m_engine.log().error("INPUT", std::string("SDL input could not start (") + SDL_GetError() +
                                          "); only injected input will be seen");
        m_source = InputSource::Injected;
        return;
    }
    // Set only once SDL has started; polling, text input, the system clipboard and the
    // destructor's cleanup all depend on it.
    m_sdlReady = true;
    m_touchScreen = SDL_GetNumTouchDevices() > 0;
}

Input::~Input() {
    if (!m_sdlReady)
        return;
    // Pads are closed while the subsystem still runs. The lookup finds no pad for the injected
    // stick's id, which may also be in this map.
    for (const auto& [id, stick] : m_sticks)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id))
            SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Must run once a frame before the game reads input. Held keys and buttons are left alone here, as
// only a release event ends them.
void Input::beginFrame() {
    m_pressed.reset();
    m_released.reset();
    m_keyPresses.clear();
    m_text.clear();
    m_mouseDelta = glm::vec2(0);
    m_wheel = 0;
    m_buttonsPressed = 0;
    m_buttonsReleased = 0;
    m_focusLost = false;

    // Ended touches stay visible for the frame in which they ended and go now, before the deferred
    // events: a deferred Began of the same finger would otherwise find the old touch and be put
    // off again.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A touch that gets no event this frame is Stationary; touchEvent raises the phase again if it
    // moves.
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }

    // Swapped out first because apply may defer further events, which belong to the next frame and
    // would upset a loop over the same vector.
    std::vector<Event> pending;
    pending.swap(m_deferred);
    for (const Event& e : pending)
        apply(e);
    pending.clear();
    // The queue comes after the deferred events so that older input takes effect first: when a key
    // is tapped in two frames running, the first tap's release lands before the second press,
    // which would otherwise find the key held and give no edge.
    pending.swap(m_queue);
    for (const Event& e : pending)
        apply(e);
    if (m_sdlReady)
        pumpSdl();
}

void Input::apply(const Event& e) {
    switch (e.kind) {
    case Event::Kind::Key:
        // A release also ends the touch mark, but only a press changes the last device.
        m_lastInputTouch = false;
        if (e.down)
            m_lastDevice = isPadKey(e.key) ? InputDevice::Gamepad : InputDevice::Keyboard;
        keyEvent(e.key, e.down, false);
        // Holds the release back until the next beginFrame, so a tapped key reads as held for one
        // whole frame.
        if (e.down && e.tap)
            m_deferred.push_back(Event{.kind = Event::Kind::Key, .key = e.key, .down = false});
        break;
    case Event::Kind::KeyRepeat:
        // A repeat is logged as a key press, as text fields need, but gives no getKeyDown edge.
        keyEvent(e.key, true, true);
        break;
    case Event::Kind::Touch:
        // The mouse's stand-in for touch 0, carried over to the next frame, is still the mouse.
        if (!e.mouse) {
            m_lastInputTouch = true;
            m_lastDevice = InputDevice::Touch;
        }
        touchEvent(e.finger, e.position, e.phase, e.mouse);
        break;
    case Event::Kind::MouseMove: {
        // Sums up all moves of the frame: steps of 3 and then 4 to the right give a delta of 7.
        m_mouseDelta += e.position - m_mousePosition;
        m_mousePosition = e.position;
        if (!m_touchScreen && (m_buttons & bit(MouseButton::Left)))
            touchEvent(kMouseFinger, m_mousePosition, TouchPhase::Moved, true);
        break;
    }
    case Event::Kind::MouseButton:
        m_lastInputTouch = false;
        m_lastDevice = InputDevice::Mouse;
        if (e.down) {
            // The edge is taken from the old state, so it must come before m_buttons changes; a
            // second down for a held button gives none.
            m_buttonsPressed |= m_buttons & bit(e.button) ? 0 : bit(e.button);
            m_buttons |= bit(e.button);
        } else {
            m_buttonsReleased |= m_buttons & bit(e.button) ? bit(e.button) : 0;
            m_buttons &= ~bit(e.button);
        }
        // The touch starts or ends at m_mousePosition, so a move to the place of the click has to
        // be applied beforehand.
        if (!m_touchScreen && e.button == MouseButton::Left)
            touchEvent(kMouseFinger, m_mousePosition, e.down ? TouchPhase::Began : TouchPhase::Ended, true);
        break;
    case Event::Kind::Wheel:
        m_lastDevice = InputDevice::Mouse;
        m_wheel += e.position.y;
        break;
    case Event::Kind::Text:
        m_text += e.text;
        // Committed text takes the place of what was being composed.
        m_composition.clear();
        break;
    case Event::Kind::Composition:
        // Replaced rather than appended, since each editing event brings the current composition.
        m_composition = e.text;
        break;
    case Event::Kind::FocusLost:
        m_focusLost = true;
        break;
    case Event::Kind::TouchScreenUse:
        // Marks touch as the last input without creating a touch.
        m_lastInputTouch = true;
        m_lastDevice = InputDevice::Touch;
        break;
    case Event::Kind::Stick:
        // Stored as SDL gives it, y down.
        m_sticks.insert_or_assign(kInjectedPad, glm::vec2(e.position.x, -e.position.y));
        // The value is stored in any case, but a stick resting inside the dead zone does not take
        // over as the last device.
        if (glm::length(e.position) > kStickDeadZone) {
            m_lastInputTouch = false;
            m_lastDevice = InputDevice::Gamepad;
        }
        break;
    case Event::Kind::Family:
        m_padFamily = e.family;
        break;
    }
}

// Turns key events into a held state and one-frame edges. A press and a release in the same frame
// leave both edges set and the key not held, so getKeyDown still sees it while getKey does not.
void Input::keyEvent(Key key, bool down, bool repeat) {
    const auto i = std::size_t(key);
    if (i >= kKeyCount)
        return;
    if (down) {
        // Recorded before the held test, so m_keyPresses lists repeats too, in the order they
        // came.
        m_keyPresses.push_back(key);
        if (repeat || m_held[i])
            return;
        m_held[i] = true;
        m_pressed[i] = true;
    } else if (m_held[i]) {
        m_held[i] = false;
        m_released[i] = true;
    }
}

// Takes a touch through Began, then Moved or Stationary, to Ended or Canceled, with at most one
// touch in the list for each finger id. An event that does not fit the finger's phase is either
// deferred to the next frame or ignored.
void Input::touchEvent(int finger, glm::vec2 position, TouchPhase phase, bool mouse) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [finger](const Touch& t) { return t.fingerId == finger; });
    switch (phase) {
    case TouchPhase::Began:
        if (it == m_touches.end()) {
            m_touches.push_back(Touch{finger, position, glm::vec2(0), TouchPhase::Began});
        } else if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
            // The same finger lifted and pressed again within one frame: the new touch starts next frame.
            m_deferred.push_back(Event{.kind = Event::Kind::Touch,
                                       .finger = finger,
                                       .phase = phase,
                                       .position = position,
                                       .mouse = mouse});
        }
        break;
    case TouchPhase::Moved:
        // A finger that never began, or has already ended, cannot move.
        if (it == m_touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
            break;
        // In its first frame a touch keeps the phase Began and a delta of 0 even if it moves; only
        // its position follows.
        if (it->phase != TouchPhase::Began) {
            it->deltaPosition += position - it->position;
            it->phase = TouchPhase::Moved;
        }
        it->position = position;
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (it == m_touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
            break;
        if (it->phase == TouchPhase::Began) {
            // A touch shorter than a frame still shows its Began frame; it ends in the next one.
            m_deferred.push_back(Event{.kind = Event::Kind::Touch,
                                       .finger = finger,
                                       .phase = phase,
                                       .position = position,
                                       .mouse = mouse});
            break;
        }
        // The last stretch counts as well: a touch that began at x = 10 and was lifted at 15
        // within one frame ends in the next with a delta of 5.
        it->deltaPosition += position - it->position;
        it->position = position;
        it->phase = phase;
        break;
    // Only beginFrame makes a touch Stationary, so as an event it does nothing.
    case TouchPhase::Stationary:
        break;
    }
}

// Maps SDL's 64-bit finger ids to small ones that stay the same for as long as the finger is down.
// Without `create`, an unknown finger gives -1.
int Input::fingerFor(std::int64_t sdlFinger, bool create) {
    if (auto it = m_sdlFingers.find(sdlFinger); it != m_sdlFingers.end())
        return it->second;
    if (!create)
        return -1;
    // The lowest id no finger holds, so a single finger is always 0, as with the mouse.
    int id = 0;
    // Both lists are needed: a lifted finger leaves m_sdlFingers at once, but its touch is still
    // shown this frame. With fingers 0 and 1 down and 0 just lifted, a new finger in the same
    // frame gets 2; a frame later it could get 0.
    const auto taken = [this](int candidate) {
        for (const Touch& t : m_touches)
            if (t.fingerId == candidate)
                return true;
        for (const auto& [sdl, mine] : m_sdlFingers)
            if (mine == candidate)
                return true;
        return false;
    };
    while (taken(id))
        ++id;
    m_sdlFingers.emplace(sdlFinger, id);
    return id;
}

void Input::pumpSdl() {
    // A touch device may turn up after the start; once seen, the flag stays set.
    m_touchScreen = m_touchScreen || SDL_GetNumTouchDevices() > 0;
    // Window points with y down become pixels with y up: in an 800x600 window drawn at 1600x1200
    // the scale is 2, and the mouse at (100, 50) lands on (200, 1100).
    const auto toScreen = [this](float x, float y) {
        return glm::vec2(x * m_pointScale.x, float(m_screenSize.y) - y * m_pointScale.y);
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            m_engine.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)
                if (SDL_Window* window = SDL_GetWindowFromID(ev.window.windowID)) {
                    int w = 0, h = 0, dw = 0, dh = 0;
                    SDL_GetWindowSize(window, &w, &h);
                    SDL_GL_GetDrawableSize(window, &dw, &dh);
                    // A size of 0 would divide by zero or leave an empty screen, so the last good
                    // size is kept.
                    if (w > 0 && h > 0 && dw > 0 && dh > 0) {
                        m_screenSize = {dw, dh};
                        m_pointScale = {float(dw) / float(w), float(dh) / float(h)};
                    }
                }
            // This only raises a flag for the frame; held keys stay held until their releases
            // arrive.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                apply(Event{.kind = Event::Kind::FocusLost});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = keyFromSdl(ev.key.keysym.sym))
                apply(Event{.kind = ev.key.repeat ? Event::Kind::KeyRepeat : Event::Kind::Key,
                            .key = *key,
                            .down = ev.type == SDL_KEYDOWN});
            break;
        case SDL_TEXTINPUT:
            apply(Event{.kind = Event::Kind::Text, .text = ev.text.text});
            break;
        case SDL_TEXTEDITING:
            apply(Event{.kind = Event::Kind::Composition, .text = ev.edit.text});
            break;
        case SDL_MOUSEMOTION:
            // Skips mouse events SDL makes up from touches, which arrive as finger events too.
            if (ev.motion.which != SDL_TOUCH_MOUSEID)
                apply(Event{.kind = Event::Kind::MouseMove,
                            .position = toScreen(float(ev.motion.x), float(ev.motion.y))});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (const auto button = buttonFromSdl(ev.button.button)) {
                const glm::vec2 at = toScreen(float(ev.button.x), float(ev.button.y));
                if (at != m_mousePosition)
                    apply(Event{.kind = Event::Kind::MouseMove, .position = at});
                apply(Event{.kind = Event::Kind::MouseButton,
                            .down = ev.type == SDL_MOUSEBUTTONDOWN,
                            .button = *button});
            }
            break;
        case SDL_MOUSEWHEEL:
            apply(Event{.kind = Event::Kind::Wheel, .position = {float(ev.wheel.x), float(ev.wheel.y)}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // From the first real finger on, the mouse no longer stands in for one. The marks are
            // set here because the touch goes straight to touchEvent, past apply.
            m_touchScreen = true;
            m_lastInputTouch = true;
            m_lastDevice = InputDevice::Touch;
            const int finger = fingerFor(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (finger < 0)
                break;
            // SDL gives finger positions as fractions of the window with y down: (0.25, 0.25) on
            // 1600x1200 becomes (400, 900).
            const glm::vec2 at(ev.tfinger.x * float(m_screenSize.x),
                               (1.0f - ev.tfinger.y) * float(m_screenSize.y));
            const TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                               : TouchPhase::Moved;
            touchEvent(finger, at, phase);
            // Erased after touchEvent, since the id belongs to this contact only.
            if (ev.type == SDL_FINGERUP)
                m_sdlFingers.erase(ev.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the other controller events it is the
            // instance id that keys the maps; hence the conversion below.
            if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                m_sticks.emplace(id, glm::vec2(0));
                m_families.insert_or_assign(id, familyOf(pad));
                m_padFamily = familyOf(pad);
                m_engine.log().info("INPUT",
                                    std::string("gamepad connected: ") + SDL_GameControllerName(pad));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev.cdevice.which))
                SDL_GameControllerClose(pad);
            // Dropping the values with the pad keeps a stick or trigger held at the moment of
            // unplugging from steering on.
            m_sticks.erase(ev.cdevice.which);
            m_triggers.erase(ev.cdevice.which);
            m_families.erase(ev.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // With several pads connected, the current family follows the one last used.
            if (auto family = m_families.find(ev.cbutton.which); family != m_families.end())
                m_padFamily = family->second;
            if (const auto key = padKeyFromSdl(ev.cbutton.button))
                apply(Event{
                    .kind = Event::Kind::Key, .key = *key, .down = ev.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                const float v = std::clamp(float(ev.caxis.value) / 32767.0f, 0.0f, 1.0f);
                // x holds the left trigger and y the right; the entry is made at the pad's first
                // trigger event.
                glm::vec2& t = m_triggers[ev.caxis.which];
                (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? t.x : t.y) = v;
            } else if (auto it = m_sticks.find(ev.caxis.which); it != m_sticks.end()) {
                // SDL's range runs from -32768 to 32767, so the lowest value falls just below -1
                // before the clamp.
                const float v = std::clamp(float(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
                // This test comes before the axis is looked at, so the right stick also counts as
                // gamepad use, though its value is not stored below.
                if (std::abs(v) > kStickDeadZone) {
                    m_lastInputTouch = false;
                    m_lastDevice = InputDevice::Gamepad;
                    if (auto family = m_families.find(ev.caxis.which); family != m_families.end())
                        m_padFamily = family->second;
                }
                if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    it->second.x = v;
                else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    it->second.y = v;
            }
            break;
        default:
            break;
        }
    }
}

// Gives the strongest reading of one axis over all pads and the injected stick: 0 for x, anything
// else for y.
float Input::stickAxis(int axis) const {
    float best = 0;
    for (const auto& [id, raw] : m_sticks) {
        const float magnitude = std::hypot(raw.x, raw.y);
        // Measured on the whole stick, not on each axis, so a small sideways part of a strong push
        // still counts.
        if (magnitude < kStickDeadZone)
            continue;
        // Radial dead zone, rescaled so that the stick still reaches ±1 at its rim.
        const float scale =
            std::min((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f) / magnitude;
        const float v = axis == 0 ? raw.x * scale : -raw.y * scale; // SDL's y grows downwards
        best = largestMagnitude({best, v});
    }
    return best;
}

// Each axis picks its own strongest pad, so with two sticks pushed x and y may come from different
// ones.
glm::vec2 Input::leftStick() const {
    return {stickAxis(0), stickAxis(1)};
}

// Hides the press from later getKeyDown calls in this frame; the key still reads as held and stays
// in m_keyPresses.
void Input::consumeKeyDown(Key key) {
    const auto i = std::size_t(key);
    if (i < kKeyCount)
        m_pressed[i] = false;
}

// Takes effect at the next beginFrame and holds until another value is injected; (0, 0) lets go.
void Input::injectLeftStick(glm::vec2 value) {
    m_queue.push_back(Event{.kind = Event::Kind::Stick, .position = glm::clamp(value, -1.0f, 1.0f)});
}

void Input::injectPadFamily(PadFamily family) {
    m_queue.push_back(Event{.kind = Event::Kind::Family, .family = family});
}

// Right trigger minus left: 0.9 against 0.2 gives 0.7, and both fully pulled cancel out. Unlike
// the stick, the result is not rescaled past the dead zone.
float Input::triggerAxis() const {
    float best = 0;
    for (const auto& [id, t] : m_triggers) {
        const float v = t.y - t.x;
        if (std::abs(v) >= kStickDeadZone)
            best = largestMagnitude({best, v});
    }
    return best;
}

// An override wins over everything, then come the four built-in axes, then virtual axes of other
// names.
float Input::getAxis(std::string_view name) const {
    if (auto it = m_overrides.find(name); it != m_overrides.end())
        return it->second;
    const auto virtualAxis = [this](std::string_view n) {
        auto it = m_virtualAxes.find(n);
        return it == m_virtualAxes.end() ? 0.0f : it->second;
    };
    // Opposite keys held together cancel to 0, and two keys for the same direction still give 1.
    const auto keys = [this](Key plus1, Key plus2, Key minus1, Key minus2) {
        const bool plus = getKey(plus1) || getKey(plus2);
        const bool minus = getKey(minus1) || getKey(minus2);
        return float(plus) - float(minus);
    };
    // The strongest source wins instead of a sum, so a key and a stick together do not go past 1.
    if (name == axes::Horizontal)
        return largestMagnitude(
            {virtualAxis(name), keys(Key::Right, Key::D, Key::Left, Key::A), stickAxis(0)});
    if (name == axes::Vertical)
        return largestMagnitude(
            {virtualAxis(name), keys(Key::Up, Key::W, Key::Down, Key::S), stickAxis(1), triggerAxis()});
    if (name == axes::MouseX)
        return getMouseButton(MouseButton::Right) ? m_mouseDelta.x * kMouseAxisScale : 0.0f;
    if (name == axes::MouseY)
        return getMouseButton(MouseButton::Right) ? m_mouseDelta.y * kMouseAxisScale : 0.0f;
    if (auto it = m_virtualAxes.find(name); it != m_virtualAxes.end())
        return it->second;
    // emplace reports an insertion only the first time, so each unknown name is logged once and
    // not every frame.
    if (m_unknownAxes.emplace(name).second)
        m_engine.log().warning("INPUT", "unknown axis '" + std::string(name) + "' reads 0");
    return 0;
}

// The value stays until it is set again, so whoever drives the axis has to set 0 on letting go.
void Input::setVirtualAxis(std::string_view name, float value) {
    m_virtualAxes.insert_or_assign(std::string(name), std::clamp(value, -1.0f, 1.0f));
}

void Input::injectFocusLost() {
    m_queue.push_back(Event{.kind = Event::Kind::FocusLost});
}

void Input::injectTouchScreenUse() {
    m_queue.push_back(Event{.kind = Event::Kind::TouchScreenUse});
}

// Unlike a virtual axis, the value is returned as given, without a clamp.
void Input::setAxisOverride(std::string_view name, float value) {
    m_overrides.insert_or_assign(std::string(name), value);
}

void Input::clearAxisOverride(std::string_view name) {
    if (auto it = m_overrides.find(name); it != m_overrides.end())
        m_overrides.erase(it);
}

bool Input::getKey(Key key) const {
    const auto i = std::size_t(key);
    return i < kKeyCount && m_held[i];
}

bool Input::getKeyDown(Key key) const {
    const auto i = std::size_t(key);
    return i < kKeyCount && m_pressed[i];
}

bool Input::getKeyUp(Key key) const {
    const auto i = std::size_t(key);
    return i < kKeyCount && m_released[i];
}

// An index out of range gives a Canceled touch with finger id -1 instead of failing.
Touch Input::getTouch(int index) const {
    if (index < 0 || index >= int(m_touches.size()))
        return Touch{-1, glm::vec2(0), glm::vec2(0), TouchPhase::Canceled};
    return m_touches[std::size_t(index)];
}

bool Input::getMouseButton(MouseButton button) const {
    return m_buttons & bit(button);
}

bool Input::getMouseButtonDown(MouseButton button) const {
    return m_buttonsPressed & bit(button);
}

bool Input::getMouseButtonUp(MouseButton button) const {
    return m_buttonsReleased & bit(button);
}

void Input::startTextInput() {
    m_textInput = true;
    if (m_sdlReady)
        SDL_StartTextInput();
}

void Input::stopTextInput() {
    m_textInput = false;
    // An unfinished composition is dropped, not committed.
    m_composition.clear();
    if (m_sdlReady)
        SDL_StopTextInput();
}

std::string Input::clipboard() const {
    // SDL's clipboard needs the video subsystem; without it, copy and paste work within this
    // instance only.
    if (m_sdlReady && SDL_WasInit(SDL_INIT_VIDEO)) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL hands over a buffer that the caller must free, so the text is copied out first.
        SDL_free(text);
        return out;
    }
    return m_localClipboard;
}

void Input::setClipboard(std::string_view text) {
    // Stored first, both as the fallback for clipboard() and because SDL needs a null-terminated
    // string, which a string_view need not be.
    m_localClipboard = std::string(text);
    if (m_sdlReady && SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(m_localClipboard.c_str()) != 0)
        m_engine.log().warning("INPUT", std::string("clipboard not written: ") + SDL_GetError());
}

void Input::setScreenSize(glm::ivec2 size) {
    // At least 1 pixel each way, so that dividing by the size stays possible.
    m_screenSize = glm::max(size, glm::ivec2(1));
}

// The key stays held over the following frames until the same call is made with `down` false.
void Input::holdKey(Key key, bool down) {
    m_queue.push_back(Event{.kind = Event::Kind::Key, .key = key, .down = down});
}

void Input::tapKey(Key key) {
    m_queue.push_back(Event{.kind = Event::Kind::Key, .key = key, .down = true, .tap = true});
}

// Positions are taken as they are, in pixels with y up; the conversion from SDL's coordinates is
// not applied to injected input.
void Input::injectTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    m_queue.push_back(
        Event{.kind = Event::Kind::Touch, .finger = fingerId, .phase = phase, .position = position});
}

void Input::injectMouseMove(glm::vec2 position) {
    m_queue.push_back(Event{.kind = Event::Kind::MouseMove, .position = position});
}

void Input::injectMouseButton(MouseButton button, bool down) {
    m_queue.push_back(Event{.kind = Event::Kind::MouseButton, .down = down, .button = button});
}

void Input::injectText(std::string_view utf8) {
    m_queue.push_back(Event{.kind = Event::Kind::Text, .text = std::string(utf8)});
}

} // namespace engine
