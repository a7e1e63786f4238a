#pragma once
// The menus' contract: the names their builders give the controls that scripts, tests and the autopilot's
// preparation of a trip find, screen by screen, and, as a system of the main menu's scene, the weak
// handles its builder hands over to the restless hand.

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"
#include "state/scene_contract.h"

#include <array>

namespace engine {
class Scene;
namespace ui {
class Button;
}
} // namespace engine

namespace sefer {

namespace menu_screen {
// The main menu, with the terminal map over it.
inline constexpr const char* SefereCik = "SefereCik";
inline constexpr const char* Garaj = "Garaj";
inline constexpr const char* Terminaller = "Terminaller";
inline constexpr const char* Skinler = "Skinler";
inline constexpr const char* NasilOynanir = "NasilOynanir";
inline constexpr const char* TutorialHayir = "TutorialHayir"; ///< the first run's offer of the tutorial
inline constexpr const char* SatinAlButonu = "SatinAlButonu"; ///< a terminal's, and the garage's
inline constexpr const char* KapatButonu = "KapatButonu";     ///< closes the terminal map
// The route screen with the refreshment panel.
inline constexpr const char* RotaDevamButonu = "RotaDevamButonu";
inline constexpr const char* IkramSatinAlButonu = "IkramSatinAlButonu";
inline constexpr const char* IkramGeriButonu = "IkramGeriButonu";
// Every screen of the preparation goes on and back through controls::DevamButonu and GeriButonu.
// The garage: the coaches on show are the name with their number 0, 1 … after it.
inline constexpr const char* OtobusButonu = "OtobusButonu";
inline constexpr const char* KullanButonu = "KullanButonu";
inline constexpr const char* TestSurusuButonu = "TestSurusuButonu";
// The company screen: the companies are the name with their number 1, 2 … after it.
inline constexpr const char* FirmaButonu = "FirmaButonu";
// The ticket screen.
inline constexpr const char* SatisButonu = "SatisButonu";
inline constexpr const char* SeferBaslaButonu = "SeferBaslaButonu";

/// The main menu's names, for its contract test.
inline constexpr std::array kMainMenu = {SefereCik, Garaj, Terminaller, Skinler, NasilOynanir, KapatButonu};
} // namespace menu_screen

struct MainMenuContract : engine::SceneSystem {
    explicit MainMenuContract(engine::Scene&) {}

    engine::Ref<engine::ui::Button> garage, skins; ///< menu_screen::Garaj, menu_screen::Skinler
};

} // namespace sefer
