#pragma once
// The test drive's contract: the names its builder gives the objects that scripts and tests find, and,
// as a system of the scene, the weak handles it hands over. The coach's screen is the trip's
// (state/coach_screen_contract.h), without the trip's own controls; the way back to the garage is named
// as every screen's way back (state/menu_contract.h).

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

namespace test_drive_screen {
/// The resolution presets: the name with 1, 2 or 3 after it.
inline constexpr const char* CozunurlukButonu = "CozunurlukButonu";
inline constexpr const char* ParkSensoruGostergesi = "ParkSensoruGostergesi";

inline constexpr std::array kAll = {ParkSensoruGostergesi};
} // namespace test_drive_screen

struct TestDriveContract : engine::SceneSystem {
    explicit TestDriveContract(engine::Scene&) {}

    engine::Ref<engine::GameObject> coach;
    CoachScreenHandles screen;
    PauseHandles pause;
    engine::Ref<engine::ui::Button> back; ///< "Garaja Dön", named as every screen's way back
};

} // namespace sefer
