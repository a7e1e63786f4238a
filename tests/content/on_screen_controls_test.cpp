// The on-screen driving controls under the player's setting: always, never, or while the last input was a
// touch (the default), in the trip's coach and in the test drive. Hidden controls take no finger, their
// keys still work, the touch that brings them back presses nothing, and the trip's own hiding of the
// driving controls during boarding is left alone.

#include "bus/door_control.h"
#include "bus/vehicle_controller.h"
#include "content/settings_service.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/pause_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace sefer::test {
namespace {

class OnScreenControls : public ::testing::Test {
protected:
    OnScreenControls() {
        d().setPref(keys::Baslangic, "34");
        d().setPref(keys::Bitis, "6");
        d().setPref(keys::Otobus, "Serta");
    }
    scenario::ScenarioDriver& d() { return s.driver(); }
    engine::Input& input() { return s.engine().get<engine::Input>(); }
    void setMode(TouchControls mode) {
        auto& service = s.engine().get<content::SettingsService>();
        Settings next = service.settings();
        next.touchControls = mode;
        service.change(next);
        d().frames(1);
    }
    /// A finger down and up at a screen point (pixels from the bottom-left), through the event system.
    void touchAt(glm::vec2 point) {
        input().injectTouch(7, point, engine::TouchPhase::Began);
        d().frames(1);
        input().injectTouch(7, point, engine::TouchPhase::Ended);
        d().frames(1);
    }
    glm::vec2 centreOf(const char* name) {
        return d().findAnywhere(name)->getComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    engine::GameObject& coach() { return *s.engine().activeScene().findWithTag(tags::Player); }

    Scenario s;
};

TEST_F(OnScreenControls, EachSettingShowsOrHidesTheDrivingControlsOfTheTripAndTheTestDrive) {
    // clang-format off
    const struct { TouchControls mode; bool touchedLast; bool shown; } rows[] = {
        {TouchControls::Auto,   false, false}, // a keyboard player sees the road
        {TouchControls::Auto,   true,  true},  // a finger brings them back
        {TouchControls::Always, false, true},
        {TouchControls::Never,  true,  false},
    };
    // clang-format on
    const struct {
        int scene;
        const char* staysOnScreen; ///< not a driving control: shown whatever the setting
    } yards[] = {{scenes::cityIndex(34), "AnaMenuButonu"}, {scenes::TestSurusu, "CozunurlukButonu1"}};
    for (const auto& yard : yards) {
        ASSERT_TRUE(d().open(yard.scene));
        d().frames(2);
        for (const auto& row : rows) {
            const std::string what = "scene " + std::to_string(yard.scene) + ", setting " +
                                     std::to_string(int(row.mode)) +
                                     (row.touchedLast ? ", touched last" : ", keys last");
            setMode(row.mode);
            if (row.touchedLast)
                input().injectTouchScreenUse();
            else
                input().tapKey(engine::Key::Shift);
            d().frames(2);
            EXPECT_EQ(d().isActive(coach_screen::MotorButonu), row.shown) << what;
            EXPECT_EQ(d().isActive("Joystick"), row.shown) << what;
            EXPECT_TRUE(d().isActive(yard.staysOnScreen)) << what;
            EXPECT_TRUE(d().isActive(pause_screen::DuraklatButonu)) << what;
        }
    }
}

TEST_F(OnScreenControls, HiddenControlsTakeNoFingerButTheirKeysAndTheTouchThatBringsThemBackPressesNothing) {
    ASSERT_TRUE(d().open("34"));
    d().frames(2);
    setMode(TouchControls::Always);
    const glm::vec2 frontDoor = centreOf(coach_screen::OnKapiButonu);
    auto* trip = coach().getComponent<VehicleController>();
    auto* doors = coach().findChild("Serta")->getComponent<DoorControl>();

    setMode(TouchControls::Never);
    EXPECT_FALSE(d().press(coach_screen::MotorButonu))
        << "a script's tap is a finger, and a finger finds nothing there";
    touchAt(centreOf(coach_screen::MotorButonu));
    EXPECT_FALSE(trip->motor);
    input().tapKey(engine::Key::E);
    d().frames(2);
    EXPECT_TRUE(trip->motor) << "the key works the hidden control";

    setMode(TouchControls::Auto);
    EXPECT_FALSE(d().isActive(coach_screen::OnKapiButonu)) << "the last input was a key";
    touchAt(frontDoor);
    EXPECT_TRUE(d().isActive(coach_screen::OnKapiButonu)) << "the touch brings the controls back";
    EXPECT_FALSE(doors->door1) << "but does not press the control that was not on screen";
    touchAt(frontDoor);
    EXPECT_TRUE(doors->door1) << "the next touch does";
    EXPECT_TRUE(trip->bindiler);

    // The autopilot's hand needs them on screen, whatever the player chose.
    setMode(TouchControls::Never);
    auto& service = s.engine().get<content::SettingsService>();
    service.holdControlsShown(true);
    d().frames(1);
    EXPECT_TRUE(d().isActive(coach_screen::MotorButonu));
    service.holdControlsShown(false);
    d().frames(1);
    EXPECT_FALSE(d().isActive(coach_screen::MotorButonu)) << "the player's setting again";
}

TEST_F(OnScreenControls, TheSettingsLeaveTheTripsHidingOfTheDrivingControlsDuringBoardingAlone) {
    ASSERT_TRUE(d().open("34"));
    d().frames(2);
    setMode(TouchControls::Always);
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    ASSERT_TRUE(d().press(coach_screen::OnKapiButonu));
    ASSERT_FALSE(d().isActive("SurusKontrolleri")) << "the passengers are boarding";
    setMode(TouchControls::Never);
    setMode(TouchControls::Always);
    EXPECT_TRUE(d().isActive(coach_screen::MotorButonu));
    EXPECT_FALSE(d().isActive("SurusKontrolleri")) << "still boarding: the driving controls stay hidden";
    EXPECT_FALSE(d().press(coach_screen::FrenButonu));
}

} // namespace
} // namespace sefer::test
