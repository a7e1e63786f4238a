#include "trip/ikram_satin_alma.h"

#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/purchase_reason.h"
#include "trip/ikram.h"

#include <cstdint>

namespace sefer {

void IkramSatinAlma::start() {
    prefsOf(*this).setInt(keys::Ikram, 0);
}

void IkramSatinAlma::SatinAl() {
    auto& prefs = prefsOf(*this);
    if (prefs.getInt(keys::Ikram) != 0) {
        if (uyari)
            uyari->text = "Zaten bir ikram paketi satın aldınız.";
        return;
    }
    const std::int32_t para = prefs.getInt(keys::Para);
    if (!karsilar(para, kIkramFiyati)) {
        refuse(yetersizBakiye(kIkramFiyati, para));
        return;
    }
    // Paid and held in one save, so that a kill in between cannot take the money without the package,
    // and a save the disk refuses leaves both as they were.
    const bool kept = prefs.transaction([&] {
        prefs.setInt(keys::Para, para - kIkramFiyati);
        prefs.setInt(keys::Ikram, 1);
    });
    if (!kept) {
        refuse(kayitYazilamadi(prefs.getInt(keys::Para)));
        return;
    }
    if (uyari)
        uyari->text = "Satın alma <b><color=green>başarılı</color></b> oldu.";
}

void IkramSatinAlma::refuse(const std::string& why) {
    if (uyari)
        uyari->text = "Satın alma <b><color=red>başarısız</color></b> oldu.\n<size=30>" + why + "</size>";
}

void IkramSatinAlma::GeriButon() {
    auto& prefs = prefsOf(*this);
    m_iadeBekliyor = !ikramIadeEt(prefs);
    if (!uyari)
        return;
    if (m_iadeBekliyor)
        uyari->text = ikramIadesiYazilamadi(prefs.getInt(keys::Para));
    else
        uyari->text.clear();
}

} // namespace sefer
