#pragma once
// The player's coach's screen, in the look of the menus: the gauge cluster (speed, rev and fuel needles,
// the gear and speed labels, the gear-direction picture, the multimedia indicator), the park-sensor lamps,
// the notice line with the boarding count under it, the hint box, the rear-view mirror, the trip result
// and cancellation panels and the on-screen controls, with a help line for the keys. Built under the coach
// root as part of its template; the trip wiring binds the controls to the coach's classes. The panels keep
// low and to the sides, so that the road ahead of the coach stays in view; dashboardPlace() is where they
// are all laid out.

#include "content/coach_keys.h"
#include "content/ui_kit.h"
#include "state/coach_screen_contract.h"

#include <array>
#include <memory>
#include <span>

namespace engine {
class GameObject;
class Texture;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace sefer::content {

/// The panels of the coach's screen, each with its place on the 1920 × 1080 reference canvas.
enum class DashboardPanel {
    Cluster,  ///< the gauges, bottom centre
    Sensors,  ///< the park-sensor lamps, right of the gauges
    Guide,    ///< free for a readout of the way ahead, left of the gauges (the same size as Sensors)
    Notice,   ///< the notice line, top centre
    Boarding, ///< the boarding count under it
    Hint,     ///< the hint box, under the boarding count
    Mirror,   ///< the rear-view mirror, top centre below the notices
    KeysHelp, ///< the line of keys along the bottom edge
};
/// The one place that lays out the coach's screen: a new panel takes a slot here and a Place from it.
Place dashboardPlace(DashboardPanel panel);

/// The park sensors in the order of the coach's sensor objects (front left, front right, rear left, rear
/// right), as the lamps show them.
inline constexpr std::array<const char*, 4> kSensorNames = {"SolOn", "SagOn", "SolArka", "SagArka"};
/// A sensor lamp's colours: outside every bay's zone, and standing in one.
inline constexpr glm::vec4 kSensorLampOff{0.22f, 0.26f, 0.32f, 1};
inline constexpr glm::vec4 kSensorLampOn{0.25f, 0.92f, 0.38f, 1};

/// What the trip wiring needs of the screen. Everything lives under the coach's root.
struct CoachDashboard {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* driving = nullptr; ///< the controls hidden while the passengers board
    engine::ui::Text* notice = nullptr;
    engine::ui::Text* speed = nullptr;
    engine::ui::Text* gear = nullptr;
    engine::GameObject* speedNeedle = nullptr;
    engine::GameObject* revNeedle = nullptr;
    engine::GameObject* fuelNeedle = nullptr;
    engine::ui::Image* direction = nullptr;
    std::shared_ptr<engine::Texture> forward, reverse; ///< the direction pictures
    engine::ui::Image* multimedia = nullptr;
    engine::GameObject* mirror = nullptr; ///< shows the mirror camera's render target
    engine::ui::Image* mirrorImage = nullptr;
    engine::GameObject* result = nullptr;
    engine::ui::Text* resultMessage = nullptr;
    engine::ui::Button* carryOn = nullptr;
    engine::ui::Button* bonus = nullptr;
    engine::GameObject* sensors = nullptr;           ///< the lamps' panel
    std::array<engine::ui::Image*, 4> sensorLamps{}; ///< in kSensorNames' order
    engine::ui::Text* parked = nullptr;              ///< "Park edildi", once the result shows
    engine::ui::Text* boarding = nullptr;            ///< passengers in and the time left to board
    engine::GameObject* hint = nullptr;              ///< the hint box
    engine::ui::Text* hintText = nullptr;
    engine::GameObject* cancelled = nullptr; ///< the cancellation panel
    // One control per operation.
    engine::ui::Button *engine = nullptr, *frontDoor = nullptr, *middleDoor = nullptr, *driverDoor = nullptr,
                       *gearDirection = nullptr, *brake = nullptr, *camera = nullptr, *refreshment = nullptr,
                       *media = nullptr, *assistance = nullptr;
};

CoachDashboard addCoachDashboard(engine::GameObject& root);

/// Whose screen the controls are on: the trip's coach or the test drive's.
enum class CoachScreen { Trip, TestDrive };
/// The on-screen controls of a coach on `canvas`, as both driving scenes lay them out: the engine and the
/// doors always; the stick, the brake pedal, the gear direction and the camera among the driving ones
/// (`driving`); on the trip's screen the refreshment, the multimedia and the road assistance beside the
/// camera. The test drive's gear control carries the direction picture (`direction`).
void addCoachControls(engine::GameObject& canvas, CoachDashboard& dashboard, CoachScreen screen);
/// The line of keys along the bottom edge, for these operations.
engine::ui::Text& addKeysHelp(engine::GameObject& canvas, std::span<const CoachControl> operations);
/// The screen's controls and panels as the scene's contract hands them over.
CoachScreenHandles handlesOf(const CoachDashboard& dashboard);

/// The gear-direction pictures: a green arrow up for forward, a red one down for reverse, on a
/// transparent square.
std::shared_ptr<engine::Texture> makeGearPicture(bool forward);

} // namespace sefer::content
