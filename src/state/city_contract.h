#pragma once
// The city scenes' contract: the names the city's builder gives the objects that scripts and tests find,
// and, as a system of the scene, the weak handles the builder hands over to the classes that play the
// trip as a player does (the coach pilot, the autopilot, its upkeep and the restless hand). The scene's
// objects a class of the trip looks up by tag or name are in state/scene_contract.h.

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"
#include "state/coach_screen_contract.h"
#include "state/pause_contract.h"

#include <array>

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Button;
}
} // namespace engine

namespace sefer {

namespace city_screen {
inline constexpr const char* AnaMenuButonu = "AnaMenuButonu"; ///< the way back, which asks first
inline constexpr const char* SehirAdi = "SehirAdi";           ///< the city's name, top left

inline constexpr std::array kAll = {AnaMenuButonu, SehirAdi};
} // namespace city_screen

/// Filled by the city's builder and, once it is placed, by the coach's.
struct CityContract : engine::SceneSystem {
    explicit CityContract(engine::Scene&) {}

    engine::Ref<engine::GameObject> coach; ///< the player's coach root
    CoachScreenHandles screen;             ///< its screen
    PauseHandles pause;
    engine::Ref<engine::ui::Button> menu; ///< city_screen::AnaMenuButonu
    engine::Ref<engine::GameObject> bays; ///< the arrival platform, parent of the bay triggers
};

} // namespace sefer
