/*
 * Turns menu button presses into scene loads. awake keeps the scene's build index in levelNo, and
 * the back and forward buttons step one down or up from it; the tutorial, main menu and garage
 * have fixed targets. Money and the planned route are read from the preferences on use, so no copy
 * here goes stale.
 */
#include "menu/button_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/number_format.h"
#include "state/first_run.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/money_text.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "trip/ikram.h"

namespace sefer {

void ButtonManager::awake() {
    levelNo = engine().activeScene().buildIndex();
}

void ButtonManager::start() {
    // The call stands first so that it runs even where no tutorial panel is wired.
    if (ilkGirisHazirla(prefsOf(*this)) && tutorial)
        tutorial->setActive(true);
}

void ButtonManager::update() {
    if (!IsMenu || !para)
        return;
    para->text = paraYazisi(prefsOf(*this).getInt(keys::Para));
}

void ButtonManager::Tutorial() {
    engine().loadScene(scenes::Tutorial);
}

void ButtonManager::OncekiSahneyeDon() {
    auto& prefs = prefsOf(*this);
    // A refund the disk refused keeps the player here with the package: further back, the refreshment
    // panel drops a held package when it opens, and the 500 TL would be gone.
    if (firmasecim && !ikramIadeEt(prefs)) {
        if (uyari)
            uyari->text = ikramIadesiYazilamadi(prefs.getInt(keys::Para));
        return;
    }
    engine().loadScene(levelNo - 1);
}

void ButtonManager::SefereCik() {
    // From build index 3 this opens 4: the build order decides the target.
    engine().loadScene(levelNo + 1);
}

void ButtonManager::AnaMenu() {
    engine().loadScene(scenes::AnaMenu);
}

void ButtonManager::OtobusYoneticisi() {
    engine().loadScene(scenes::Garaj);
}

void ButtonManager::SeferBasla() {
    auto& prefs = prefsOf(*this);
    const int start = engine().catalogue().indexOf(scenes::cityName(prefs.getInt(keys::Baslangic)));
    const int end = engine().catalogue().indexOf(scenes::cityName(prefs.getInt(keys::Bitis)));
    if (start < 0 || end < 0) {
        engine().log().warning("MENU", "a trip was started with no planned route; the ticket screen stays");
        if (uyari)
            uyari->text = kRotaYok;
        return;
    }
    // Stored before the load because the loading scene takes its target from this key; the
    // destination's index is only checked.
    prefs.setInt(keys::HedefLevel, start);
    engine().loadScene(scenes::Yukleme);
}

} // namespace sefer
