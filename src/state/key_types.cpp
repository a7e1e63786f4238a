/*
 * Finds a key's type by trying the fixed names first, then the keys made from game data: coach
 * model names and terminal plates. A new fixed key must be added to one of the two lists, or it
 * comes out as unknown.
 */
#include "state/key_types.h"

#include "state/coach_models.h"
#include "state/extra_keys.h"
#include "state/keys.h"
#include "state/scene_indices.h"

#include <array>

namespace sefer::keys {

std::optional<KeyType> typeOf(std::string_view key) {
    // clang-format off
    static constexpr std::array kWhole{
        IlkGiris, Para, Baslangic, Bitis, HedefLevel, KAZANC, Ikram, Lastik, own::BaslangicFirmalari,
        own::ayar::AnaSes, own::ayar::EfektSesi, own::ayar::MotorSesi, own::ayar::TamEkran,
        own::ayar::PencereGenislik, own::ayar::PencereYukseklik, own::ayar::PencereX, own::ayar::PencereY,
        own::ayar::GolgeCozunurlugu, own::ayar::CizimMesafesi, own::ayar::CozunurlukOlcegi,
        own::ayar::KameraHassasiyeti, own::ayar::KameraTers, own::ayar::DireksiyonHassasiyeti,
        own::ayar::EkranKontrolleri};
    // clang-format on
    static constexpr std::array kText{Otobus, SecilenFirma};
    for (std::string_view k : kWhole)
        if (k == key)
            return KeyType::Whole;
    for (std::string_view k : kText)
        if (k == key)
            return KeyType::Text;
    // The model's name is itself the ownership key, so a model added to the table is covered here
    // without a change.
    if (findCoachModel(key))
        return KeyType::Whole; // ownership of a coach model
    // Plates run from 1 to SehirSayisi inclusive; a terminal key for a plate beyond that has no
    // type.
    for (int plate = 1; plate <= scenes::SehirSayisi; ++plate)
        if (terminalKey(plate) == key)
            return KeyType::Whole; // ownership of a terminal
    return std::nullopt;
}

} // namespace sefer::keys
