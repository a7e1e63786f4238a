#pragma once
// The saved game's preference keys. Every screen reads and writes the store through these names; a
// terminal's ownership key is its plate code in decimal, made by terminalKey(); a coach model's is its
// name (state/coach_models.h).

#include <string>
#include <string_view>

namespace sefer::keys {

inline constexpr std::string_view IlkGiris = "IlkGiris";         ///< 1 once the first-run state is written
inline constexpr std::string_view Para = "Para";                 ///< money, whole lira
inline constexpr std::string_view Otobus = "Otobus";             ///< the selected coach model's name
inline constexpr std::string_view Baslangic = "Baslangic";       ///< start city's plate code
inline constexpr std::string_view Bitis = "Bitis";               ///< destination city's plate code
inline constexpr std::string_view HedefLevel = "HedefLevel";     ///< scene the loading scene opens next
inline constexpr std::string_view KAZANC = "KAZANC";             ///< revenue of the planned trip
inline constexpr std::string_view Ikram = "\u0130kram";          ///< "İkram": a refreshment package is held
inline constexpr std::string_view Lastik = "Lastik";             ///< chosen tyre texture index
inline constexpr std::string_view SecilenFirma = "SecilenFirma"; ///< chosen company livery, or empty

/// "34" for İstanbul: decimal, no leading zero.
inline std::string terminalKey(int plateCode) {
    return std::to_string(plateCode);
}

} // namespace sefer::keys
