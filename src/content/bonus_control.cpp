/*
 * Holds on to the bonus it found and, each frame, matches the button's active state to whether
 * that bonus's advert has loaded.
 */
#include "content/bonus_control.h"

#include "platform/ads/rewarded_video.h"
#include "platform/core/scene.h"
#include "rewards/bonus_reklam_goster.h"

namespace sefer::content {

BonusReklamGoster* BonusControl::bonus() const {
    // With none held, or the held one inactive, every call searches again.
    if (!m_bonus || !m_bonus->gameObject().activeInHierarchy())
        m_bonus = scene().findObjectOfType<BonusReklamGoster>();
    return m_bonus.get();
}

void BonusControl::update() {
    if (!control)
        return;
    const BonusReklamGoster* b = bonus();
    const bool ready = b && b->reklamObjesi && b->reklamObjesi->isLoaded();
    if (control->activeSelf() != ready)
        control->setActive(ready);
}

} // namespace sefer::content
