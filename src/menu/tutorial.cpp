/*
 * Swaps panels by index; the cast to int makes an empty list's limit -1, so its first tap opens
 * the main menu.
 */
#include "menu/tutorial.h"

#include "platform/core/engine.h"
#include "state/scene_indices.h"

namespace sefer {

void Tutorial::Dokun() {
    if (i >= int(adimlar.size()) - 1) {
        engine().loadScene(scenes::AnaMenu);
        return;
    }
    if (auto& shown = adimlar[std::size_t(i)])
        shown->setActive(false);
    ++i;
    if (auto& next = adimlar[std::size_t(i)])
        next->setActive(true);
}

} // namespace sefer
