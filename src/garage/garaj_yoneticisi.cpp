/*
 * Shows the garage's coaches one at a time: start() opens on coach 0, OtobusSec() switches to
 * another, and both fill the labels through showDetails() before setting up the buttons. What is
 * on sale is held by the SatınAlmaYoneticisi component on satinAlButonu, which also leads to the
 * use button. A coach object's name doubles as its preference key, where 1 means owned.
 */
#include "garage/garaj_yoneticisi.h"

#include "garage/satin_alma_yoneticisi.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/number_format.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/money_text.h"
#include "state/scene_contract.h"

#include <string>

namespace sefer {

namespace {

// An index outside the list reads as 0, so a table shorter than the coach list shows 0 instead of
// reading past its end.
std::int32_t at(const std::vector<std::int32_t>& values, std::int32_t n) {
    return n >= 0 && n < std::int32_t(values.size()) ? values[std::size_t(n)] : 0;
}

void setText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label)
        label->text = std::move(text);
}

// Null both for a missing button and for one without the component, so callers need a single test.
SatınAlmaYoneticisi* purchaseOf(const engine::Ref<engine::GameObject>& button) {
    return button ? button->getComponent<SatınAlmaYoneticisi>() : nullptr;
}

} // namespace

engine::GameObject* GarajYoneticisi::coach(std::int32_t n) const {
    if (n < 0 || n >= std::int32_t(otobusler.size()))
        return nullptr;
    return otobusler[std::size_t(n)].get();
}

engine::GameObject* GarajYoneticisi::useButton() const {
    SatınAlmaYoneticisi* purchase = purchaseOf(satinAlButonu);
    return purchase ? purchase->kullanButon.get() : nullptr;
}

// Compares the coach's object name with the one stored under keys::Otobus. The caption is worked
// out when called, not refreshed by update().
void GarajYoneticisi::setUseCaption(std::int32_t n) const {
    engine::GameObject* button = useButton();
    engine::GameObject* shown = coach(n);
    if (!button || !shown)
        return;
    auto* label = button->getComponentInChildren<engine::ui::Text>();
    if (!label)
        return;
    const bool chosen = prefsOf(*this).getString(keys::Otobus) == shown->name();
    label->text = chosen ? texts::AraciKullaniyorsunuz : texts::AraciKullan;
}

void GarajYoneticisi::showDetails(std::int32_t n) {
    if (engine::GameObject* shown = coach(n))
        setText(otobusAdi, shown->name());
    setText(hiz, "HIZ: " + std::to_string(at(hizlar, n)) + " KM/H");
    setText(kapasite, "KAPASİTE: " + std::to_string(at(kapasiteler, n)));
    setText(fiyat, "FİYAT: " + paraYazisi(at(fiyatlar, n)));
}

void GarajYoneticisi::prepareOwned(std::int32_t n) {
    setText(satinAlButton, std::string(texts::SatinAlinmis));
    if (engine::GameObject* button = useButton())
        button->setActive(true);
    if (SatınAlmaYoneticisi* purchase = purchaseOf(satinAlButonu)) {
        purchase->SatinAlinabilir = false;
        purchase->otobusler = otobusler;
        purchase->aracNo = n;
    }
    setUseCaption(n);
}

void GarajYoneticisi::start() {
    if (satinAlmaPanel && satinAlmaPanelKonum2)
        engine::Tweens::move(*satinAlmaPanel, satinAlmaPanelKonum2->transform().position(), kPanelSuresi);
    showDetails(0);
    // Coach 0 is the one every game starts with, so it shows as owned without reading its flag.
    prepareOwned(0);
}

void GarajYoneticisi::update() {
    // Read anew each frame, so a change of the stored balance shows without any notification.
    const std::int32_t balance = prefsOf(*this).getInt(keys::Para);
    setText(para, paraYazisi(balance));
}

void GarajYoneticisi::OtobusSec(std::int32_t secim) {
    // The last purchase's message belongs to the coach it was about.
    if (SatınAlmaYoneticisi* purchase = purchaseOf(satinAlButonu); purchase && purchase->message)
        purchase->message->text.clear();
    // Passes over indices 0 to 3 whatever the list's length; coach() gives null for a missing one.
    // A `secim` of 7 matches no pass: all four are hidden and the labels stay as they were.
    for (std::int32_t i = 0; i < kOtobusSayisi; ++i) {
        engine::GameObject* each = coach(i);
        if (i != secim) {
            if (each)
                each->setActive(false);
            continue;
        }
        if (!each)
            continue;
        each->setActive(true);
        if (satinAlmaPanel && satinAlmaPanelKonum1 && satinAlmaPanelKonum2) {
            const glm::vec3 out = satinAlmaPanelKonum1->transform().position();
            const glm::vec3 back = satinAlmaPanelKonum2->transform().position();
            // The callback runs after this call has returned, so it holds its own reference and
            // tests it, and `back` is a copied position.
            engine::Ref<engine::GameObject> panel = satinAlmaPanel;
            engine::Tweens::move(*satinAlmaPanel, out, kPanelSuresi).onComplete([panel, back] {
                if (panel)
                    engine::Tweens::move(*panel, back, kPanelSuresi);
            });
        }
        showDetails(secim);
        // Coach 0 is checked here too, unlike in start(), so its flag must be stored for it to
        // show as owned.
        if (prefsOf(*this).getInt(each->name()) == 1) {
            prepareOwned(secim);
            continue;
        }
        setText(satinAlButton, std::string(texts::SatinAl));
        if (SatınAlmaYoneticisi* purchase = purchaseOf(satinAlButonu)) {
            purchase->SatinAlinabilir = true;
            // Same table and index as the price label, so the two agree.
            purchase->fiyat = at(fiyatlar, secim);
            purchase->otobusler = otobusler;
            purchase->aracNo = secim;
            purchase->satinAlButton = satinAlButton;
        }
        // Hidden while the coach is unowned; prepareOwned() turns it on again.
        if (engine::GameObject* button = useButton())
            button->setActive(false);
    }
}

} // namespace sefer
