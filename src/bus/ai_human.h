#pragma once
// One waiting passenger of the start city: stands until the trip controller tells it to board, then turns
// towards the boarding point at the coach's front door, walks to it at 1.5 units per second along its own
// forward axis and vanishes within 1 unit of it. Runs every frame.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace sefer {

class AIHuman : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target; ///< the point to walk to, set by the trip controller
    bool yurume = false;                    ///< walking

    static constexpr float kYurumeHizi = 1.5f; ///< units per second
    static constexpr float kDonusHizi = 10;    ///< factor of the turn towards the target, per second
    static constexpr float kBinmeMesafesi = 1; ///< closer than this to the target, the passenger is gone
    static constexpr const char* kYurumeParametresi = "yurume";

    const char* typeName() const override { return "AIHuman"; }

    /// The animator's "yurume" becomes true, then the walk begins.
    void YurumeyeBasla();

protected:
    void update() override;
};

} // namespace sefer
