#pragma once
// The pause in the driving scenes: the names its builder gives its controls and panels, and the weak
// handles it hands over to the classes that answer it as a player does.

#include "platform/core/ref.h"

#include <array>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
} // namespace engine

namespace sefer {

namespace pause_screen {
inline constexpr const char* DuraklatButonu = "DuraklatButonu";       ///< "II"
inline constexpr const char* DuraklatmaPaneli = "DuraklatmaPaneli";   ///< the dimmed overlay
inline constexpr const char* DuraklatmaKutusu = "DuraklatmaKutusu";   ///< the box of the three below
inline constexpr const char* DuraklatmaDevam = "DuraklatmaDevam";     ///< "Devam"
inline constexpr const char* DuraklatmaAyarlar = "DuraklatmaAyarlar"; ///< "Ayarlar"
inline constexpr const char* DuraklatmaAnaMenu = "DuraklatmaAnaMenu"; ///< "Ana Menü"
inline constexpr const char* AnaMenuSorusu = "AnaMenuSorusu";         ///< "Ana menüye dönülsün mü?"
inline constexpr const char* AnaMenuEvet = "AnaMenuEvet";
inline constexpr const char* AnaMenuHayir = "AnaMenuHayir";

/// Every name above, for the scenes' contract tests.
inline constexpr std::array kAll = {DuraklatButonu,  DuraklatmaPaneli,  DuraklatmaKutusu,
                                    DuraklatmaDevam, DuraklatmaAyarlar, DuraklatmaAnaMenu,
                                    AnaMenuSorusu,   AnaMenuEvet,       AnaMenuHayir};
} // namespace pause_screen

struct PauseHandles {
    engine::Ref<engine::ui::Button> pause, carryOn, settings, toMenu, yes, no;
    engine::Ref<engine::GameObject> panel;   ///< pause_screen::DuraklatmaPaneli
    engine::Ref<engine::GameObject> confirm; ///< pause_screen::AnaMenuSorusu, over the panel
};

} // namespace sefer
