#pragma once
// Shows the result panel's advert bonus control only while the city's rewarded advert is ready to be
// shown, and lets it call the bonus of the scene's BonusReklamGoster. Sits on the result panel; checks
// once per frame while the panel is on screen. The bonus is looked for once and kept while it stays
// active: a search of the whole city every frame cost more than the rest of the frame's behaviours.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace sefer {
class BonusReklamGoster;
}

namespace sefer::content {

class BonusControl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> control; ///< the bonus button's object

    const char* typeName() const override { return "BonusControl"; }

    /// The scene's advert bonus, if the city has one.
    BonusReklamGoster* bonus() const;

protected:
    void update() override;

private:
    mutable engine::Ref<BonusReklamGoster> m_bonus; ///< the last one found
};

} // namespace sefer::content
