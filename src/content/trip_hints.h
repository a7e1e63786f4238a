#pragma once
// The first trip teaches itself: one hint at a time in a box on the coach's screen, each shown until the
// player has done what it asks, in the order a trip goes: start the engine, open the front door, wait for
// the passengers, close the door, drive out following the guide (slowing where a toll booth comes up),
// then in the destination park in the lit bay and press "Devam Et". The keys it names come from the
// coach's key table. Shown while the saved game's "IlkSeferIpuclari" is absent or 1 (a new game, or the
// tutorial was opened); the result of a trip so taught sets it to 0.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}

namespace sefer {
class DoorControl;
class VehicleController;
} // namespace sefer

namespace sefer::content {

/// The saved game's key: 1 or absent, the next trip shows the hints; 0, it does not.
inline constexpr std::string_view kHintsKey = "IlkSeferIpuclari";

class TripHints : public engine::Behaviour {
public:
    enum class Step { Engine, OpenDoor, Boarding, CloseDoor, Drive, Toll, Restart, Park, CarryOn, Done };

    engine::Ref<VehicleController> trip;
    engine::Ref<DoorControl> doors;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::ui::Text> text;

    static constexpr float kTollAhead = 120; ///< metres ahead of the coach at which a booth is mentioned

    Step step() const { return m_step; }
    /// The hint of a step, naming the keys of the coach's key table; `bay` is the lit bay's number.
    static std::string hint(Step step, int bay);

    const char* typeName() const override { return "TripHints"; }

protected:
    void start() override;
    void update() override;

private:
    Step next(Step step) const;
    bool tollAhead() const;
    Step m_step = Step::Done;
    std::optional<Step> m_shown; ///< the step whose hint the box holds
    int m_bay = 0;
    std::vector<engine::Ref<engine::GameObject>> m_booths;
};

/// In the tutorial scene: asks for the hints on the next trip, as the tutorial was opened.
class AskForTripHints : public engine::Behaviour {
public:
    const char* typeName() const override { return "AskForTripHints"; }

protected:
    void start() override;
};

} // namespace sefer::content
