#pragma once
// Build indices of the game's scenes. The city scenes follow the tutorial: plate code p sits at 36 + p
// and is named by p in decimal.

#include "state/provinces.h"

#include <string>

namespace sefer::scenes {

inline constexpr int Baslangic = 0;   ///< start scene: reads the livery library, then the main menu
inline constexpr int AnaMenu = 1;     ///< main menu with the terminal panel
inline constexpr int RotaSecimi = 2;  ///< route selection with the refreshment panel
inline constexpr int Garaj = 3;       ///< coach garage, also the trip's coach choice
inline constexpr int FirmaSecimi = 4; ///< company selection
inline constexpr int BiletSatisi = 5; ///< ticket sales
inline constexpr int SkinEkrani = 6;  ///< livery pack download
inline constexpr int TestSurusu = 7;  ///< test-drive yard
inline constexpr int Yukleme = 35;    ///< loading scene
inline constexpr int Tutorial = 36;   ///< tutorial
inline constexpr int SehirSayisi = kProvinceCount; ///< one city scene per province

inline constexpr int cityIndex(int plateCode) {
    return Tutorial + plateCode;
}
inline std::string cityName(int plateCode) {
    return std::to_string(plateCode);
}

} // namespace sefer::scenes
