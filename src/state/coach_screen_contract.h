#pragma once
// The coach's screen in the two driving scenes, the trip's cities and the test drive: the names its
// builder gives the controls and panels (scenario scripts and tests find them by these), and the weak
// handles the builder hands over to the classes that work the coach as a player does.

#include "platform/core/ref.h"
#include "state/scene_contract.h"

#include <array>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace sefer {

namespace coach_screen {
// clang-format off
inline constexpr const char* MotorButonu = "MotorButonu";
inline constexpr const char* OnKapiButonu = "OnKapiButonu";
inline constexpr const char* OrtaKapiButonu = "OrtaKapiButonu";
inline constexpr const char* SoforKapiButonu = "SoforKapiButonu";
inline constexpr const char* VitesButonu = "VitesButonu";         ///< the gear direction
inline constexpr const char* KameraButonu = "KameraButonu";
inline constexpr const char* FrenButonu = "FrenButonu";           ///< a pedal: held from press to release
inline constexpr const char* TusYardimi = "TusYardimi";           ///< the line of keys
inline constexpr const char* HizYazisi = "HizYazisi";             ///< the speed, "0 KM/H"
inline constexpr const char* EkranKontrolleri = "EkranKontrolleri"; ///< the parent of the on-screen controls
// Only on the trip's screen:
inline constexpr const char* IkramButonu = "IkramButonu";
inline constexpr const char* MultimedyaButonu = "MultimedyaButonu";
inline constexpr const char* YolYardimButonu = "YolYardimButonu";
inline constexpr const char* SeferSonuPaneli = "SeferSonuPaneli"; ///< the trip's result
inline constexpr const char* OyunSonMesaj = "OyunSonMesaj";       ///< its message; its way on is controls::DevamButonu
inline constexpr const char* BonusButonu = "BonusButonu";         ///< its advert bonus
inline constexpr const char* SeferIptalPaneli = "SeferIptalPaneli"; ///< the cancellation
// clang-format on

/// Every name above, for the scenes' contract tests.
inline constexpr std::array<const char*, 10> kDriving = {
    MotorButonu,  OnKapiButonu, OrtaKapiButonu, SoforKapiButonu, VitesButonu,
    KameraButonu, FrenButonu,   TusYardimi,     HizYazisi,       EkranKontrolleri};
inline constexpr std::array<const char*, 8> kTripOnly = {
    IkramButonu,  MultimedyaButonu,      YolYardimButonu, SeferSonuPaneli,
    OyunSonMesaj, controls::DevamButonu, BonusButonu,     SeferIptalPaneli};
} // namespace coach_screen

/// What the builder of a coach's screen hands over; a screen leaves empty what it does not have.
struct CoachScreenHandles {
    engine::Ref<engine::ui::Button> engine, frontDoor, middleDoor, driverDoor, gearDirection, camera, brake;
    engine::Ref<engine::ui::Button> refreshment, media, assistance;
    engine::Ref<engine::GameObject> result; ///< the trip's result panel
    engine::Ref<engine::ui::Text> resultMessage;
    engine::Ref<engine::ui::Button> carryOn, bonus; ///< the result's
    engine::Ref<engine::GameObject> cancelled;      ///< the cancellation panel
};

} // namespace sefer
