// Every scene holds every name its contract declares, and the handles its builder hands over are the
// objects of those names: a builder that renames a control, or forgets to hand one over, fails here before
// a script, the autopilot or the restless hand misses it.

#include "support/scenario.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/city_contract.h"
#include "state/coach_screen_contract.h"
#include "state/extra_keys.h"
#include "state/menu_contract.h"
#include "state/pause_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "state/test_drive_contract.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace sefer::test {
namespace {

using engine::GameObject;

// Scenes are opened through the scenario driver and checked in two ways: by looking up each
// declared name, and by comparing the handles in the scene's contract system with the objects they
// should point to. The helpers split the handles by the part of the screen they belong to, so the
// city and the test drive share the driving and pause checks and add their own. A missing name is
// reported without stopping, so one run lists all that are absent from a scene. The menu screens
// are covered mostly by name, with handles checked on the main menu alone.
void expectAll(scenario::ScenarioDriver& d, std::span<const char* const> names) {
    for (const char* name : names)
        EXPECT_NE(d.findAnywhere(name), nullptr) << name << " in scene " << d.sceneName();
}

/// The handle is set and is the object of that name.
template <class T> void expectHandle(const engine::Ref<T>& handle, std::string_view name) {
    // ASSERT leaves only this helper, not the calling test, so an empty handle is reported without
    // being dereferenced and the caller goes on to the next one.
    ASSERT_TRUE(handle) << name;
    const GameObject* o = nullptr;
    // A handle may refer to a game object or to a component on one. The branch is chosen at
    // compile time because a GameObject is its own owner, while a component reaches its object
    // through gameObject().
    if constexpr (std::is_same_v<T, GameObject>)
        o = handle.get();
    else
        o = &handle->gameObject();
    EXPECT_EQ(o->name(), name);
}

// Only the handle and the object's name are compared, not whether the object is shown, so the
// panel and the question can be checked while the game is running.
void expectPause(const PauseHandles& p) {
    expectHandle(p.pause, pause_screen::DuraklatButonu);
    expectHandle(p.carryOn, pause_screen::DuraklatmaDevam);
    expectHandle(p.settings, pause_screen::DuraklatmaAyarlar);
    expectHandle(p.toMenu, pause_screen::DuraklatmaAnaMenu);
    expectHandle(p.yes, pause_screen::AnaMenuEvet);
    expectHandle(p.no, pause_screen::AnaMenuHayir);
    expectHandle(p.panel, pause_screen::DuraklatmaPaneli);
    expectHandle(p.confirm, pause_screen::AnaMenuSorusu);
}

// These are the controls the city and the test drive have in common. The trip's extra handles are
// checked by the city test itself, since the test drive leaves the result handle empty.
void expectDriving(const CoachScreenHandles& s) {
    expectHandle(s.engine, coach_screen::MotorButonu);
    expectHandle(s.frontDoor, coach_screen::OnKapiButonu);
    expectHandle(s.middleDoor, coach_screen::OrtaKapiButonu);
    expectHandle(s.driverDoor, coach_screen::SoforKapiButonu);
    expectHandle(s.gearDirection, coach_screen::VitesButonu);
    expectHandle(s.camera, coach_screen::KameraButonu);
    expectHandle(s.brake, coach_screen::FrenButonu);
}

// The parameter is a city's number, not a scene index; cityIndex turns it into the scene to open.
class CityScreenContract : public ::testing::TestWithParam<int> {};

// The start of a trip and its destination: the coach is placed in both, with the whole screen.
TEST_P(CityScreenContract, HoldsEveryNameAndHandsOverEveryControl) {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver();
    // The same trip, 34 to 6, is prepared for both parameters, so opening 34 checks its start and
    // opening 6 its destination.
    d.setPref("Baslangic", "34");
    d.setPref("Bitis", "6");
    d.setPref("Otobus", "Serta");
    ASSERT_TRUE(d.open(scenes::cityIndex(GetParam())));
    d.frames(2);
    expectAll(d, coach_screen::kDriving);
    expectAll(d, coach_screen::kTripOnly);
    expectAll(d, pause_screen::kAll);
    expectAll(d, city_screen::kAll);

    const auto* city = s.engine().activeScene().findSystem<CityContract>();
    ASSERT_NE(city, nullptr);
    ASSERT_TRUE(city->coach);
    // Pointers are compared here, not names: the contract must hand over the very object that
    // carries the player tag.
    EXPECT_EQ(city->coach.get(), s.engine().activeScene().findWithTag(tags::Player));
    const CoachScreenHandles& screen = city->screen;
    expectDriving(screen);
    expectHandle(screen.refreshment, coach_screen::IkramButonu);
    expectHandle(screen.media, coach_screen::MultimedyaButonu);
    expectHandle(screen.assistance, coach_screen::YolYardimButonu);
    expectHandle(screen.result, coach_screen::SeferSonuPaneli);
    expectHandle(screen.resultMessage, coach_screen::OyunSonMesaj);
    expectHandle(screen.carryOn, controls::DevamButonu);
    expectHandle(screen.bonus, coach_screen::BonusButonu);
    expectHandle(screen.cancelled, coach_screen::SeferIptalPaneli);
    // One control each from the driving, brake and result parts stands for the screen; each must
    // lie below the coach in the object tree.
    for (const auto& control : {screen.engine, screen.brake, screen.carryOn})
        EXPECT_TRUE(control->gameObject().isChildOf(*city->coach)) << "the screen is the coach's own";
    expectPause(city->pause);
    expectHandle(city->menu, city_screen::AnaMenuButonu);
    expectHandle(city->bays, names::Peron);
}

// The values must match the Baslangic and Bitis preferences set in the test, or a scene would be
// opened that is neither end of the trip.
INSTANTIATE_TEST_SUITE_P(StartAndDestination, CityScreenContract, ::testing::Values(34, 6));

TEST(TestDriveContract, HoldsEveryNameAndHandsOverEveryControl) {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver();
    // The test drive has its own preference for the coach, separate from the Otobus key that a
    // trip uses.
    d.setPref(keys::own::TestSurusuOtobus, "Serta");
    ASSERT_TRUE(d.open(scenes::TestSurusu));
    d.frames(2);
    expectAll(d, coach_screen::kDriving);
    expectAll(d, pause_screen::kAll);
    expectAll(d, test_drive_screen::kAll);
    // The resolution buttons share a base name with a number added, so CozunurlukButonu1 to
    // CozunurlukButonu3 are looked up here.
    for (int preset = 1; preset <= 3; ++preset)
        EXPECT_NE(d.findAnywhere(test_drive_screen::CozunurlukButonu + std::to_string(preset)), nullptr);
    // The check also runs the other way: a name that belongs to the trip alone must be absent, so
    // a shared builder that adds trip controls to the test drive fails here.
    for (const char* name : coach_screen::kTripOnly)
        EXPECT_EQ(d.findAnywhere(name), nullptr) << name << " is the trip's alone";

    const auto* yard = s.engine().activeScene().findSystem<sefer::TestDriveContract>();
    ASSERT_NE(yard, nullptr);
    ASSERT_TRUE(yard->coach);
    EXPECT_EQ(yard->coach.get(), s.engine().activeScene().findWithTag(tags::Player));
    expectDriving(yard->screen);
    EXPECT_FALSE(yard->screen.result) << "no trip, no result";
    expectPause(yard->pause);
    expectHandle(yard->back, controls::GeriButonu);
}

TEST(MenuContract, EveryScreenHoldsTheNamesThePreparationOfATripPresses) {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver();
    s.bootToMenu();
    expectAll(d, menu_screen::kMainMenu);
    const auto* menu = s.engine().activeScene().findSystem<MainMenuContract>();
    ASSERT_NE(menu, nullptr);
    expectHandle(menu->garage, menu_screen::Garaj);
    expectHandle(menu->skins, menu_screen::Skinler);

    // Names are kept per scene because some, such as DevamButonu and GeriButonu, occur on several
    // screens and must be found on each. They are strings, not plain pointers, because the
    // garage's first coach button is put together from a base name and "0".
    const struct {
        int scene;
        std::vector<std::string> names;
    } screens[] = {
        {scenes::RotaSecimi,
         {menu_screen::RotaDevamButonu, menu_screen::IkramSatinAlButonu, menu_screen::IkramGeriButonu,
          controls::DevamButonu, controls::GeriButonu}},
        {scenes::Garaj,
         {std::string(menu_screen::OtobusButonu) + "0", menu_screen::SatinAlButonu, menu_screen::KullanButonu,
          menu_screen::TestSurusuButonu, controls::DevamButonu, controls::GeriButonu}},
        {scenes::FirmaSecimi, {controls::DevamButonu, controls::GeriButonu}},
        {scenes::BiletSatisi,
         {menu_screen::SatisButonu, menu_screen::SeferBaslaButonu, controls::GeriButonu}},
        {scenes::SkinEkrani, {controls::GeriButonu}},
    };
    // All screens are opened in turn in one scenario. A screen that does not open ends the test,
    // while an absent name is only recorded and the loop goes on.
    for (const auto& screen : screens) {
        ASSERT_TRUE(d.open(screen.scene));
        d.frames(2);
        for (const std::string& name : screen.names)
            EXPECT_NE(d.findAnywhere(name), nullptr) << name << " in scene " << screen.scene;
    }
}

} // namespace
} // namespace sefer::test
