#pragma once
// The player's coach's screen, in the look of the menus: the gauge cluster (speed, rev and fuel needles,
// the gear and speed labels, the gear-direction picture, the multimedia indicator), the notice line, the
// rear-view mirror, the trip result panel and the on-screen controls, with a help line for the keys. Built
// under the coach root as part of its template; the trip wiring binds the controls to the coach's classes.

#include <memory>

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
    // One control per operation.
    engine::ui::Button *engine = nullptr, *frontDoor = nullptr, *middleDoor = nullptr, *driverDoor = nullptr,
                       *gearDirection = nullptr, *brake = nullptr, *camera = nullptr, *refreshment = nullptr,
                       *media = nullptr, *assistance = nullptr;
};

// clang-format off
/// The keys of the desktop, as the help line and `--help` list them.
inline constexpr const char* kDrivingKeysHelp =
    "W/S ya da oklar: gaz ve geri · A/D: direksiyon · Boşluk: fren · E: motor · F: ön kapı · "
    "2/3: orta ve şoför kapısı · R: vites yönü · C: kamera · L: farlar · I: ikram · M: multimedya · "
    "Y: yol yardım · Enter: devam";
/// And the gamepad's, as the coach's key table binds them.
inline constexpr const char* kPadButtonsHelp =
    "Sol çubuk: direksiyon · RT/LT: gaz ve geri · B: fren · X: motor · A: ön kapı · "
    "LB/RB: orta ve şoför kapısı · Y: kamera · Back: yol yardım · "
    "D-pad sol: vites yönü, yukarı: ikram, aşağı: multimedya, sağ: devam";
// clang-format on

CoachDashboard addCoachDashboard(engine::GameObject& root);

/// The gear-direction pictures: a green arrow up for forward, a red one down for reverse, on a
/// transparent square.
std::shared_ptr<engine::Texture> makeGearPicture(bool forward);

} // namespace sefer::content
