// Pause in the start city: Esc (or the window losing the focus) stops the boarding cancellation's clock,
// the traffic and the coach; Devam lets them run on from where they stood; Ana Menü, in the pause menu or
// the city's own control, asks first and then leaves through the trip controller, with the game running
// again.

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "state/city_contract.h"
#include "state/keys.h"
#include "state/pause_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/vec3.hpp>

namespace sefer::test {
namespace {

// Each test drives a real city or test-drive scene through the scenario driver and checks two
// things: the engine's paused flag and what the screen shows. The fixture prepares one trip and
// opens its start city, so every test on it begins with the boarding notice's clock newly started.
// Time passes only through the driver's frames and waits, which makes the second counts exact
// enough to test both sides of a limit. World positions are compared as snapshots taken before and
// after a wait. The last test builds its own scenario, because the test drive has no trip.
constexpr int kIstanbul = 34;
constexpr const char* kWaiting = "Ön kapıyı aç ve yolcuları al!";
constexpr const char* kCancelled = "Yolcuları almadın, sefer iptal oldu!";

class Pause : public ::testing::Test {
protected:
    // The route and coach preferences are written before the city opens, so its start-up finds
    // them. The open is checked with EXPECT because GoogleTest's ASSERT macros return early and
    // cannot be used in a constructor; a failure is recorded, but the test body still runs.
    Pause() {
        s.bootToMenu();
        d().setPref(keys::Baslangic, std::to_string(kIstanbul));
        d().setPref(keys::Bitis, "6");
        d().setPref(keys::Otobus, "Serta");
        EXPECT_TRUE(d().open(scenes::cityName(kIstanbul)));
        d().frames(2);
    }
    scenario::ScenarioDriver& d() { return s.driver(); }
    std::string notice() { return d().label("OyunUyari").value_or("<none>"); }
    /// Where every traffic coach and the player's coach stand now.
    std::vector<glm::vec3> positions() {
        // The player's coach goes in last, after the NPC coaches. Two snapshots are compared
        // element by element and exactly, so one moved coach, or a changed number of them, makes
        // them differ.
        std::vector<glm::vec3> out;
        for (engine::GameObject* o : s.engine().activeScene().findAllWithTag(tags::NPC))
            out.push_back(o->transform().position());
        if (engine::GameObject* coach = s.engine().activeScene().findWithTag(tags::Player))
            out.push_back(coach->transform().position());
        return out;
    }

    Scenario s;
};

// The waits are chosen around the 30 second limit: 20 before the pause and 9 after it make 29,
// still waiting, and 1.5 more make 30.5, cancelled. Had the 40 paused seconds counted, the clock
// would have stood at 60 and the notice would already have changed.
TEST_F(Pause, EscStopsTheCancellationTimerAndTheTrafficUntilDevam) {
    d().wait(20);
    ASSERT_TRUE(d().tapKey("escape"));
    // The tapped key takes effect when a frame runs, so the paused flag is read only after one.
    d().frames(1);
    EXPECT_TRUE(s.engine().paused());
    EXPECT_TRUE(d().isActive(pause_screen::DuraklatmaPaneli));
    const std::vector<glm::vec3> before = positions();
    // The player's coach adds at most one position, so more than one proves that there is traffic
    // whose standing still means something.
    ASSERT_GT(before.size(), 1u) << "traffic coaches are on the road";

    d().wait(40); // well past the 30 seconds
    EXPECT_EQ(notice(), kWaiting);
    EXPECT_EQ(d().sceneName(), "34");
    EXPECT_EQ(positions(), before) << "nothing moves while paused";

    ASSERT_TRUE(d().press(pause_screen::DuraklatmaDevam));
    EXPECT_FALSE(s.engine().paused());
    EXPECT_FALSE(d().isActive(pause_screen::DuraklatmaPaneli));
    d().wait(9);
    EXPECT_EQ(notice(), kWaiting) << "the 30 seconds count on from 20";
    EXPECT_NE(positions(), before) << "the traffic drives on";
    d().wait(1.5);
    EXPECT_EQ(notice(), kCancelled);
}

// Hayır leads back to where the question was asked from, here the pause menu, so the game stays
// paused and Ana Menü can be pressed a second time for the Evet path.
TEST_F(Pause, LosingTheFocusPausesAndAnaMenuAsksFirstThenLeavesRunning) {
    s.engine().get<engine::Input>().injectFocusLost();
    d().frames(1);
    ASSERT_TRUE(s.engine().paused());

    ASSERT_TRUE(d().press(pause_screen::DuraklatmaAnaMenu));
    EXPECT_TRUE(d().isActive(pause_screen::AnaMenuSorusu));
    ASSERT_TRUE(d().press(pause_screen::AnaMenuHayir));
    EXPECT_FALSE(d().isActive(pause_screen::AnaMenuSorusu));
    EXPECT_TRUE(s.engine().paused()) << "still paused after saying no";
    EXPECT_TRUE(d().isActive(pause_screen::DuraklatmaKutusu)) << "back in the pause menu";

    ASSERT_TRUE(d().press(pause_screen::DuraklatmaAnaMenu));
    ASSERT_TRUE(d().press(pause_screen::AnaMenuEvet));
    EXPECT_FALSE(s.engine().paused());
    // The wait covers the loading scene on the way, so only the final scene is checked here.
    d().wait(6);
    EXPECT_EQ(d().sceneIndex(), scenes::AnaMenu);
    EXPECT_FALSE(s.engine().paused());
}

TEST_F(Pause, TheCitysAnaMenuAsksOverAPausedGameAndLeavesThroughTheTripController) {
    // The value starts at 1 so that the 0 read after Evet shows that leaving changed it.
    d().setPref(keys::Ikram, "1"); // a refreshment package held for this trip
    ASSERT_TRUE(d().press(city_screen::AnaMenuButonu));
    EXPECT_TRUE(s.engine().paused()) << "the game stands while it asks";
    EXPECT_FALSE(d().isActive(pause_screen::DuraklatmaKutusu)) << "the question alone, not the pause menu";
    EXPECT_TRUE(d().isActive(pause_screen::AnaMenuSorusu));
    EXPECT_EQ(d().label("SoruYazisi"), "Ana menüye dönülsün mü?\nBu sefer yarıda kalır.");
    // The caption is a child object named Yazi under each button, so it is read from there and not
    // from the button itself.
    EXPECT_EQ(d().findAnywhere(pause_screen::AnaMenuEvet)
                  ->findChild("Yazi")
                  ->getComponent<engine::ui::Text>()
                  ->text,
              "Evet");
    EXPECT_EQ(d().findAnywhere(pause_screen::AnaMenuHayir)
                  ->findChild("Yazi")
                  ->getComponent<engine::ui::Text>()
                  ->text,
              "Hayır");
    ASSERT_TRUE(d().press(pause_screen::AnaMenuHayir));
    EXPECT_FALSE(s.engine().paused()) << "no: straight back to the game, not into the pause menu";
    EXPECT_FALSE(d().isActive(pause_screen::DuraklatmaPaneli));
    EXPECT_EQ(d().sceneName(), "34");

    // The question is opened again for each answer, since Hayır, Esc and Evet each close it. Esc
    // ends the pause here because there is no pause menu beneath the question.
    ASSERT_TRUE(d().press(city_screen::AnaMenuButonu));
    ASSERT_TRUE(d().tapKey("escape"));
    d().frames(1);
    EXPECT_FALSE(s.engine().paused()) << "Esc answers no";

    ASSERT_TRUE(d().press(city_screen::AnaMenuButonu));
    ASSERT_TRUE(d().press(pause_screen::AnaMenuEvet));
    EXPECT_FALSE(s.engine().paused());
    EXPECT_EQ(d().prefInt(keys::Ikram), 0) << "the trip controller's way back gives up the package";
    // Leaving goes in two steps: the target scene is stored under HedefLevel while the loading
    // scene is shown, and the main menu follows within the next three seconds.
    EXPECT_EQ(d().prefInt(keys::HedefLevel), scenes::AnaMenu);
    EXPECT_EQ(d().sceneIndex(), scenes::Yukleme);
    d().wait(3);
    EXPECT_EQ(d().sceneIndex(), scenes::AnaMenu);
}

// Esc undoes one layer at a time: the first closes the settings panel and leaves the game paused,
// the second resumes it. One frame after each tap keeps the two presses apart.
TEST_F(Pause, TheGamepadsStartButtonPausesAndEscStepsBackOutOfTheSettings) {
    ASSERT_TRUE(d().tapKey("pad-start"));
    d().frames(1);
    ASSERT_TRUE(s.engine().paused());
    ASSERT_TRUE(d().press(pause_screen::DuraklatmaAyarlar));
    EXPECT_TRUE(d().isActive("AyarlarPanel"));
    ASSERT_TRUE(d().tapKey("escape"));
    d().frames(1);
    EXPECT_FALSE(d().isActive("AyarlarPanel"));
    EXPECT_TRUE(s.engine().paused()) << "the first Esc only closes the settings";
    ASSERT_TRUE(d().tapKey("escape"));
    d().frames(1);
    EXPECT_FALSE(s.engine().paused());
}

TEST(TestDrivePause, TheYardStandsStillAndItsAnaMenuAsksWithNoTripToLose) {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver();
    ASSERT_TRUE(d.open(scenes::TestSurusu));
    d.wait(2);
    engine::Scene& yard = s.engine().activeScene();
    ASSERT_FALSE(yard.findAllWithTag(tags::NPC).empty());
    // The traffic coach is held by a Ref so that the test can check that it still exists after the
    // wait before reading its position.
    engine::Ref<engine::GameObject> traffic(yard.findAllWithTag(tags::NPC).front());
    ASSERT_TRUE(d.tapKey("escape"));
    d.frames(1);
    ASSERT_TRUE(s.engine().paused());
    const glm::vec3 stood = traffic->transform().position();
    d.wait(3);
    ASSERT_TRUE(traffic);
    EXPECT_EQ(traffic->transform().position(), stood);

    ASSERT_TRUE(d.press(pause_screen::DuraklatmaAnaMenu));
    // Without a trip the question is a single line; the city's version adds a second line saying
    // that the trip is cut short.
    EXPECT_EQ(d.label("SoruYazisi"), "Ana menüye dönülsün mü?");
    ASSERT_TRUE(d.press(pause_screen::AnaMenuEvet));
    d.frames(2);
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
    EXPECT_FALSE(s.engine().paused());
}

} // namespace
} // namespace sefer::test
