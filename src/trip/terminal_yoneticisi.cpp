/*
 * Runs one city marker of the terminal dialog from the saved preferences. At start the ownership
 * key decides the marker's colour and button caption; a purchase writes that key and the balance
 * together, and showOwned() repaints only after the save has held. The message line is looked up
 * by name in the scene, so instances share it: opening or closing panels clears it, and a purchase
 * attempt writes its result there.
 */
#include "trip/terminal_yoneticisi.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/number_format.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/money_text.h"
#include "state/purchase_reason.h"
#include "state/scene_contract.h"
#include "trip/marker_colors.h"

#include <cstdint>

namespace sefer {

namespace {
constexpr const char* kBasarisiz = "Terminal satın alma <b><color=red>başarısız</color></b> oldu!";
constexpr const char* kBasarili = "Terminal satın alma <b><color=green>başarılı</color></b> oldu!";
} // namespace

TerminalYoneticisi::TerminalYoneticisi() : sehirler(sehirTablosu()) {}

void TerminalYoneticisi::start() {
    if (engine::GameObject* line = scene().find(names::SatinAlmaUyari))
        satilAlmaUyari = line->getComponent<engine::ui::Text>();
    // A close button has no city to show, but it still needs the message line found above, because
    // HepsiniKapat() clears it.
    if (kapatButonu)
        return;
    if (prefsOf(*this).getInt(keys::terminalKey(plaka)) == 1) {
        showOwned();
    } else {
        if (auto* image = gameObject().getComponent<engine::ui::Image>())
            image->color = markerColor::kYellow;
        if (satınAlButon)
            satınAlButon->text = "Satın Al";
    }
    if (fiyatt)
        fiyatt->text = paraYazisi(fiyat);
    // Qualified because the member sehirAdi hides the free function of the same name.
    if (sehirAdi)
        sehirAdi->text = sefer::sehirAdi(sehirler, plaka);
}

void TerminalYoneticisi::SatınAl() {
    auto& prefs = prefsOf(*this);
    const std::string key = keys::terminalKey(plaka);
    // A second press on an owned terminal ends here, so the price is not taken twice.
    if (prefs.getInt(key) == 1)
        return;
    const std::int32_t para = prefs.getInt(keys::Para);
    if (!karsilar(para, fiyat)) {
        refuse(yetersizBakiye(fiyat, para));
        return;
    }
    // The terminal and its price in one save: a game killed in between must not keep the terminal
    // without having paid for it, and a save the disk refuses leaves both as they were.
    const bool kept = prefs.transaction([&] {
        prefs.setInt(key, 1);
        prefs.setInt(keys::Para, static_cast<std::int32_t>(para - fiyat));
    });
    if (!kept) {
        // The balance is read again after the failed save, so the refusal is built from what the
        // preferences hold now.
        refuse(kayitYazilamadi(prefs.getInt(keys::Para)));
        return;
    }
    showOwned();
    if (satilAlmaUyari)
        satilAlmaUyari->text = kBasarili;
}

void TerminalYoneticisi::DigerleriniKapat() {
    clearMessage();
    engine::GameObject& self = gameObject();
    if (self.childCount() > 0)
        self.child(0).setActive(true);
    self.setAsLastSibling();
    // Panels are told apart by their parent: one directly under this marker is switched on, the
    // others off.
    for (engine::GameObject* panel : scene().findAllWithTag(tags::SehirPanel))
        panel->setActive(panel->parent() == &self);
}

void TerminalYoneticisi::HepsiniKapat() {
    clearMessage();
    for (engine::GameObject* panel : scene().findAllWithTag(tags::SehirPanel))
        panel->setActive(false);
}

void TerminalYoneticisi::refuse(const std::string& why) {
    if (satilAlmaUyari)
        satilAlmaUyari->text = std::string(kBasarisiz) + "\n<size=30>" + why + "</size>";
}

void TerminalYoneticisi::clearMessage() {
    if (satilAlmaUyari)
        satilAlmaUyari->text.clear();
}

void TerminalYoneticisi::showOwned() {
    if (auto* image = gameObject().getComponent<engine::ui::Image>())
        image->color = markerColor::kGreen;
    if (satınAlButon)
        satınAlButon->text = "Satın Alınmış";
}

} // namespace sefer
