#include "trip/bilet_satis.h"

#include "platform/core/engine.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "trip/ikram.h"
#include "trip/satis_araligi.h"

#include <charconv>
#include <cmath>
#include <string>

namespace sefer {

namespace {
/// The shortest text that reads back as the same float: 75 for a whole value, 90.9 otherwise.
std::string shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace

void BiletSatış::start() {
    prefsOf(*this).setInt(keys::KAZANC, 0);
}

void BiletSatış::update() {
    if (gosterim && slider)
        gosterim->text = "BİLET FİYATI: <b><color=green>" + shortest(slider->value()) + " TL</color></b> ";
}

void BiletSatış::BiletSatışaBaşla() {
    auto& prefs = prefsOf(*this);
    const int koltuk = koltukSayisi(prefs.getString(keys::Otobus));
    const bool ikram = prefs.getInt(keys::Ikram) != 0;
    const int fiyat = slider ? static_cast<int>(std::trunc(slider->value())) : 0;
    if (const auto aralik = satisAraligi(fiyat, koltuk, ikram)) {
        // A coach with too few seats for the band (an unknown model has none) sells nothing, rather
        // than the band's lower bound that an empty draw would give.
        satissayisi = aralik->ust > aralik->alt ? engine().random().range(aralik->alt, aralik->ust) : 0;
    }
    const int kazanc = satissayisi * fiyat;
    if (sonmesaj)
        sonmesaj->text = "SATILAN BİLET: " + std::to_string(satissayisi) +
                         "\nTOPLAM KAZANÇ: " + std::to_string(kazanc) + std::string(texts::TL);
    prefs.setInt(keys::KAZANC, kazanc);
}

void BiletSatış::GeriGit() {
    ikramIadeEt(prefsOf(*this));
}

} // namespace sefer
