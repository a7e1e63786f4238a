#pragma once
// The autopilot's finger: taps the game's controls the way a player does, by a touch at the control's
// place on the screen that goes through Input and the scene's event system. A control hidden behind
// another, switched off or out of its scroll view cannot be tapped, just as for a player, and a tap over
// which something comes up as the finger comes down is not let go on it. Owned by the autopilot, main
// thread; each tap runs the two frames a real tap takes.

#include "platform/core/ref.h"
#include "scenario/scenario_driver.h"

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
} // namespace engine

namespace sefer::autopilot {

class Hand {
public:
    /// A finger of its own, so that the player's mouse (finger 0) and a real touch screen never mix with it.
    static constexpr int kFinger = 77;

    explicit Hand(scenario::ScenarioDriver& driver) : m_driver(driver) {}

    /// Taps the middle of the active control on the object of that name.
    scenario::StepResult tap(std::string_view objectName);
    /// Taps a control at a fraction of its width (0 its left edge, 1 its right), in the middle of its
    /// height: where along a slider's track the finger lands.
    scenario::StepResult tapAt(std::string_view objectName, float fraction);
    /// Taps the control on this object.
    scenario::StepResult tap(engine::GameObject& control, float fraction = 0.5f);
    /// Taps a control the scene's contract handed over; one that is gone cannot be tapped.
    scenario::StepResult tap(const engine::Ref<engine::ui::Button>& control);

    struct Reach {
        std::optional<glm::vec2> point; ///< where a finger presses the control, screen pixels
        std::string why;                ///< why none can, when there is no point
    };
    /// Where a finger lands on the control at `fraction` of its width, if the control is on the screen,
    /// takes taps and nothing covers it there.
    Reach reach(engine::GameObject& control, float fraction = 0.5f) const;

private:
    scenario::ScenarioDriver& m_driver;
};

} // namespace sefer::autopilot
