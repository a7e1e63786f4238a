#include "trip/bilet_satis.h"

#include "platform/core/engine.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/money_text.h"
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
    auto& prefs = prefsOf(*this);
    prefs.setInt(keys::KAZANC, 0);
    m_koltuk = koltukSayisi(prefs.getString(keys::Otobus));
    m_ikram = prefs.getInt(keys::Ikram) != 0;
}

void BiletSatış::update() {
    if (!slider)
        return;
    if (gosterim)
        gosterim->text = "BİLET FİYATI: <b><color=green>" + shortest(slider->value()) + " TL</color></b> ";
    const int fiyat = static_cast<int>(std::trunc(slider->value()));
    if (fiyat != m_gosterilenFiyat)
        beklentiyiGoster(fiyat);
}

// The same band the sale draws from, so the promise and the draw never disagree.
void BiletSatış::beklentiyiGoster(int fiyat) {
    m_gosterilenFiyat = fiyat;
    const auto aralik = satisAraligi(fiyat, m_koltuk, m_ikram);
    const bool satar = aralik && aralik->ust > aralik->alt;
    const int enAz = satar ? aralik->alt : 0;
    const int enCok = satar ? aralik->ust - 1 : 0;
    if (beklenti) {
        if (m_koltuk <= 0)
            beklenti->text = "Bu otobüste satılacak koltuk yok.";
        else if (!aralik)
            beklenti->text =
                "Bu fiyata bilet satılmaz: en az <b>" + paraYazisi(kEnDusukSatisFiyati) + "</b>.";
        else
            beklenti->text = "Beklenen yolcu: <b>" + std::to_string(enAz) + "–" + std::to_string(enCok) +
                             "</b>   Beklenen gelir: <b><color=#FFD75C>" +
                             paraYazisi(std::int64_t(enAz) * fiyat) + " – " +
                             paraYazisi(std::int64_t(enCok) * fiyat) + "</color></b>";
    }
    for (std::size_t i = 0; i < koltuklar.size(); ++i) {
        engine::ui::Image* koltuk = koltuklar[i].get();
        if (!koltuk)
            continue;
        const int sira = static_cast<int>(i);
        koltuk->gameObject().setActive(sira < m_koltuk);
        koltuk->color = sira < enAz ? kesinRenk : sira < enCok ? belkiRenk : bosRenk;
    }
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
        sonmesaj->text =
            "SATILAN BİLET: " + std::to_string(satissayisi) + "\nTOPLAM KAZANÇ: " + paraYazisi(kazanc);
    prefs.setInt(keys::KAZANC, kazanc);
}

void BiletSatış::GeriGit() {
    ikramIadeEt(prefsOf(*this));
}

} // namespace sefer
