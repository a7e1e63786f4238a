/*
 * Sells the coach on show against the saved money and records which coach is driven. Both handlers
 * find the coach by aracNo in otobusler and save under or as its object name, so renaming a coach
 * object would orphan what is already stored.
 */
#include "garage/satin_alma_yoneticisi.h"

#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/scene_contract.h"

namespace sefer {

engine::GameObject* SatınAlmaYoneticisi::coachOnShow() const {
    if (aracNo < 0 || aracNo >= std::int32_t(otobusler.size()))
        return nullptr;
    return otobusler[std::size_t(aracNo)].get();
}

void SatınAlmaYoneticisi::setUseCaption(std::string_view caption) const {
    if (!kullanButon)
        return;
    if (auto* label = kullanButon->getComponentInChildren<engine::ui::Text>())
        label->text = caption;
}

void SatınAlmaYoneticisi::SatınAl() {
    if (!SatinAlinabilir)
        return;
    engine::GameObject* coach = coachOnShow();
    if (!coach)
        return;
    auto& prefs = prefsOf(*this);
    // Worked out before anything is written: with 500 saved and a price of 500, kalan is 0 and the
    // sale goes through; with 499 it is -1 and nothing changes.
    const std::int32_t kalan = prefs.getInt(keys::Para) - fiyat;
    if (kalan < 0)
        return;
    // Money and ownership land together: a crash between them must not charge without the coach.
    prefs.transaction([&] {
        prefs.setInt(keys::Para, kalan);
        prefs.setInt(coach->name(), 1);
    });
    if (satinAlButton)
        satinAlButton->text = texts::SatinAlinmis;
    // Closes the sale, so a second press stops at the first check.
    SatinAlinabilir = false;
    if (kullanButon)
        kullanButon->setActive(true);
    setUseCaption(texts::AraciKullan);
}

void SatınAlmaYoneticisi::Kullan() {
    engine::GameObject* coach = coachOnShow();
    if (!coach)
        return;
    prefsOf(*this).setString(keys::Otobus, coach->name());
    setUseCaption(texts::AraciKullaniyorsunuz);
}

} // namespace sefer
