#pragma once
// The boarding rule on the coach's screen, under the notice line in the start city: how many of the
// waiting passengers are in, and until boarding begins the seconds left before the trip is cancelled
// ("Perondaki yolcular: 0 / 12 — 18 sn"). It counts the figures waiting at the bay, which stand for the
// tickets sold without being as many, and says so, lest 12 read as the coach's load against 35 tickets.
// Once everyone is in it says so for a few seconds and then clears.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace sefer {
class VehicleController;
}

namespace sefer::content {

class BoardingCounter : public engine::Behaviour {
public:
    engine::Ref<VehicleController> trip;
    engine::Ref<engine::ui::Text> label;

    static constexpr float kAllInShownFor = 4; ///< seconds "hepsi bindi" stays

    /// The label's text for `in` of `total` passengers with `secondsLeft` to begin boarding (negative:
    /// no cancellation is due any more).
    static std::string text(int in, int total, double secondsLeft);

    const char* typeName() const override { return "BoardingCounter"; }

protected:
    void start() override;
    void update() override;

private:
    bool m_startCity = false;
    double m_allInAt = -1;
};

} // namespace sefer::content
