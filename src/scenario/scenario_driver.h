#pragma once
// Drives the real scenes the way a player does, for scenario tests and `sefer --script`: open a scene,
// press a button found by its object's name, type into a field, wait simulated seconds, read labels and
// saved keys.

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
} // namespace engine

namespace sefer::scenario {

struct StepResult {
    bool ok = true;
    std::string message; ///< why it failed
    explicit operator bool() const { return ok; }
};

class ScenarioDriver {
public:
    explicit ScenarioDriver(engine::Engine& engine) : m_engine(engine) {}

    /// Loads the scene (by build index or name) and runs the frame in which it takes over.
    StepResult open(int buildIndex);
    StepResult open(std::string_view name);
    /// Taps the active button on the object of that name, then runs one frame, in which the operations
    /// it called take effect. The tap is a touch: where the on-screen driving controls are hidden because
    /// the last input was not one, a frame runs first in which the finger brings them back.
    StepResult press(std::string_view objectName);
    /// Puts a finger down on the active button of that name (a pedal: its press bindings fire) and keeps
    /// it there until release(); runs no frame but the one a touch may need to bring the controls back.
    StepResult pressDown(std::string_view objectName);
    /// Lifts the finger from that button again: its release bindings fire, even if it was hidden since.
    StepResult release(std::string_view objectName);
    /// The same two for a button a scene's contract handed over.
    StepResult pressDown(const engine::Ref<engine::ui::Button>& button);
    StepResult release(const engine::Ref<engine::ui::Button>& button);
    /// Types the text into the active input field of that name, as the keyboard would.
    StepResult type(std::string_view objectName, std::string_view text);
    /// Holds an input axis ("Horizontal", "Vertical" …) at a value until set again.
    StepResult setAxis(std::string_view axis, float value);
    /// Holds a key down or lets it go from the next frame on; keys by name: "a" … "z", "0" … "9",
    /// "space", "enter", "escape", "backspace", "delete", "tab", "left", "right", "up", "down", "home",
    /// "end", "shift", "ctrl", "alt", "f11", and the gamepad's "pad-a", "pad-b", "pad-x", "pad-y",
    /// "pad-back", "pad-start", "pad-lb", "pad-rb", "pad-up", "pad-down", "pad-left", "pad-right".
    StepResult holdKey(std::string_view key, bool down);
    /// Presses and releases a key within one frame.
    StepResult tapKey(std::string_view key);
    /// Runs simulated seconds as frames of the fixed frame time.
    void wait(double seconds);
    void frames(int count);
    /// How one frame is run; by default a plain engine step, in a window also drawing and showing it.
    void setFrameStep(std::function<void()> step) { m_frameStep = std::move(step); }
    /// The player has taken the controls back from the autopilot: from now on this driver runs no
    /// frame and presses nothing, so whatever waits on it ends as if its time had run out.
    void handBack() { m_handedBack = true; }
    /// Frames still run: the game did not quit and nobody took the controls back.
    bool running() const { return !m_handedBack && !m_engine.quitRequested(); }

    /// The text of the active label on the object of that name.
    std::optional<std::string> label(std::string_view objectName) const;
    /// Whether an object of that name is active (found by a scene lookup).
    bool isActive(std::string_view objectName) const;
    /// An object of that name anywhere in the scene, active or not.
    engine::GameObject* findAnywhere(std::string_view objectName) const;

    int prefInt(std::string_view key) const;
    std::string prefText(std::string_view key) const;
    /// As `sefer prefs set` writes it; fails for what that command refuses.
    StepResult setPref(std::string_view key, std::string_view value);

    int sceneIndex() const { return m_engine.activeScene().buildIndex(); }
    const std::string& sceneName() const { return m_engine.activeScene().name(); }
    engine::Engine& engine() { return m_engine; }

private:
    void stepFrame();
    /// The active object of that name under a finger that touches the screen.
    engine::GameObject* touch(std::string_view objectName);
    /// A finger on the touch screen; where the control it is for is not on screen because the on-screen
    /// controls are hidden from a player who last used the keys, a frame runs in which it brings them back.
    void fingerDown(bool controlShown);
    engine::Engine& m_engine;
    std::function<void()> m_frameStep;
    bool m_handedBack = false;
};

} // namespace sefer::scenario
