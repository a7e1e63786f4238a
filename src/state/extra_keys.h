#pragma once
// Keys of the game's own in the preference store, beside the saved game's: the player's settings and the
// mark of the starter companies. No screen of the trip reads them; README.md lists them.

#include <string_view>

namespace sefer::keys::own {

/// 1 once the starter companies' liveries were written (or found not needed); they are never written again.
inline constexpr std::string_view BaslangicFirmalari = "BaslangicFirmalari";
/// The coach model the garage had on show when its test-drive button was pressed: the one the yard drives.
inline constexpr std::string_view TestSurusuOtobus = "TestSurusuOtobus";
/// The company the player last chose on the company screen: chosen again when the screen next opens.
inline constexpr std::string_view SonFirma = "SonFirma";

} // namespace sefer::keys::own

namespace sefer::keys::own::ayar {

// clang-format off
inline constexpr std::string_view AnaSes = "AyarAnaSes";                       ///< master volume, per cent
inline constexpr std::string_view EfektSesi = "AyarEfektSesi";                 ///< effects volume, per cent
inline constexpr std::string_view MotorSesi = "AyarMotorSesi";                 ///< engine volume, per cent
inline constexpr std::string_view TamEkran = "AyarTamEkran";                   ///< 1: full screen
inline constexpr std::string_view PencereGenislik = "AyarPencereGenislik";     ///< window width, pixels
inline constexpr std::string_view PencereYukseklik = "AyarPencereYukseklik";   ///< window height, pixels
inline constexpr std::string_view PencereX = "AyarPencereX";                   ///< window's left edge on the desktop
inline constexpr std::string_view PencereY = "AyarPencereY";                   ///< window's top edge on the desktop
inline constexpr std::string_view GolgeCozunurlugu = "AyarGolgeCozunurlugu";   ///< shadow map size; 0: none
inline constexpr std::string_view CizimMesafesi = "AyarCizimMesafesi";         ///< draw distance, metres
inline constexpr std::string_view CozunurlukOlcegi = "AyarCozunurlukOlcegi";   ///< 3D render scale, per cent
inline constexpr std::string_view KameraHassasiyeti = "AyarKameraHassasiyeti"; ///< camera drag, per cent
inline constexpr std::string_view KameraTers = "AyarKameraTers";               ///< 1: inverted camera
inline constexpr std::string_view DireksiyonHassasiyeti = "AyarDireksiyonHassasiyeti"; ///< per cent
inline constexpr std::string_view EkranKontrolleri = "AyarEkranKontrolleri";   ///< 0 auto, 1 always, 2 never
inline constexpr std::string_view VSync = "AyarVSync";                         ///< 1: frames wait for the display
inline constexpr std::string_view KareSiniri = "AyarKareSiniri";               ///< frames a second at most; 0: none
inline constexpr std::string_view DinamikCozunurluk = "AyarDinamikCozunurluk"; ///< 1: 3D scale follows frame time
inline constexpr std::string_view ArayuzOlcegi = "AyarArayuzOlcegi";           ///< UI scale, per cent
// clang-format on

} // namespace sefer::keys::own::ayar
