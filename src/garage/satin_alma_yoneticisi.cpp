#include "garage/satin_alma_yoneticisi.h"

#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/purchase_reason.h"
#include "state/scene_contract.h"

namespace sefer {

namespace {
constexpr const char* kBasarisiz = "Satın alma <b><color=red>başarısız</color></b> oldu.";
constexpr const char* kBasarili = "Satın alma <b><color=green>başarılı</color></b> oldu.";
} // namespace

void SatınAlmaYoneticisi::showMessage(std::string_view what, const std::string& why) const {
    if (!message)
        return;
    message->text = what;
    if (!why.empty())
        message->text += "\n<size=24>" + why + "</size>";
}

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
    const std::int32_t para = prefs.getInt(keys::Para);
    // In 64 bits: a hand-edited balance near the lowest integer must not wrap round into a fortune.
    if (!karsilar(para, fiyat)) {
        showMessage(kBasarisiz, yetersizBakiye(fiyat, para));
        return;
    }
    // Money and ownership land together: a crash between them must not charge without the coach, and a
    // save the disk refuses leaves both as they were, the coach still for sale.
    const bool kept = prefs.transaction([&] {
        prefs.setInt(keys::Para, static_cast<std::int32_t>(std::int64_t(para) - fiyat));
        prefs.setInt(coach->name(), 1);
    });
    if (!kept) {
        showMessage(kBasarisiz, kayitYazilamadi(prefs.getInt(keys::Para)));
        return;
    }
    showMessage(kBasarili, "");
    if (satinAlButton)
        satinAlButton->text = texts::SatinAlinmis;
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
