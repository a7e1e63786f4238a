/*
 * Plays short text scripts through app::runScript against a simulated game and checks four
 * results: whether the script held, the line it stopped at, the reason it gave and the text it
 * printed. The run helper turns a string into the input stream and collects the output. Scripts
 * given to the same Scenario share its state, so one can prepare a scene that the next acts on;
 * the tables of failing scripts build a new Scenario for each entry instead.
 */
#include "app/script_runner.h"
#include "platform/core/engine.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sefer::test {
namespace {

// The text printed is handed over whether or not the script held, so a test can look at what came
// out before a failure. Pass null when only the result matters.
app::ScriptResult run(Scenario& s, const std::string& script, std::string* printed = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    auto result = app::runScript(s.driver(), in, out);
    if (printed)
        *printed = out.str();
    return result;
}

// The label is read after a short wait because the new balance has to reach the screen through the
// game's own frames: 50000 in the saved game becomes "50.000 TL" on the label.
TEST(ScriptRunner, ReplaysAMenuScenarioAndPrintsWhatItIsAsked) {
    Scenario s;
    std::string printed;
    const auto r = run(s,
                       "# the first run, then a trip screen\n"
                       "open 0\n"
                       "wait 1.5\n"
                       "expect scene AnaMenu\n"
                       "expect label ParaYazi 100 TL\n"
                       "expect active TutorialPanel\n"
                       "press TutorialHayir\n"
                       "expect inactive TutorialPanel\n"
                       "set pref Para 50000\n"
                       "wait 0.1\n"
                       "print label ParaYazi\n"
                       "expect pref Otobus Serta\n"
                       "press SefereCik\n"
                       "expect scene 2\n"
                       "print scene\n",
                       &printed);
    EXPECT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    // The whole output is compared, so this also shows that the expect, press and wait lines add
    // nothing to it.
    EXPECT_EQ(printed, "ParaYazi: 50.000 TL\nscene 2 \"RotaSecimi\"\n");
}

TEST(ScriptRunner, ADriveGivesUpAfterItsSecondsWhateverTheFrames) {
    Scenario s;
    const auto opened =
        run(s, "set pref Baslangic 34\nset pref Bitis 6\nset pref Otobus Serta\nopen city 34\n");
    ASSERT_TRUE(opened.ok) << opened.message;
    // Frames of five physics steps each, as a window that cannot keep up shows them. The engine is off:
    // the coach stands at its bay and cannot reach the end of its route.
    s.driver().setFrameStep([&] { s.engine().step(5 * engine::Time::kFixedDeltaTime); });
    // Opening the city has already used game time, so only the difference counts. Were the 3 s
    // turned into a number of frames of one physics step each, these five-step frames would
    // stretch them to about 15 s, far outside the 0.15 s tolerance.
    const double before = s.engine().time().unscaledTime();
    const auto r = run(s, "drive 3\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("in 3 s"), std::string::npos) << r.message;
    EXPECT_NEAR(s.engine().time().unscaledTime() - before, 3, 0.15) << "seconds of the game, not frames";
}

// The order of the script matters: the engine and the door are switched first, and the throttle
// comes only after the 14 s wait and the check on repeat1. The brake button stays held from "down"
// to "up", across the waits between them.
TEST(ScriptRunner, DrivesTheCoachOfACityThroughItsControlsAndReadsItsState) {
    Scenario s;
    std::string printed;
    const auto r = run(s,
                       "set pref Baslangic 34\n"
                       "set pref Bitis 6\n"
                       "set pref Otobus Serta\n"
                       "open city 34\n"
                       "wait 1\n"
                       "expect field player VehicleController.motor 0\n"
                       "press MotorButonu\n"
                       "press OnKapiButonu\n"
                       "expect field player DoorControl.door1 1\n"
                       "wait 14\n"
                       "expect field player VehicleController.repeat1 1\n"
                       "axis Vertical 1 for 4\n"
                       "expect speed 12 ~6\n"
                       "down FrenButonu\n"
                       "wait 0.1\n"
                       "expect field player VehicleController.f 1\n"
                       "wait 4\n"
                       "up FrenButonu\n"
                       "expect field player VehicleController.f 0\n"
                       "expect speed 0 ~1\n"
                       "expect parked 0\n"
                       "print field player Mapper.otobusMarka\n"
                       "drive 300\n"
                       "wait 2\n"
                       "expect scene 6\n",
                       &printed);
    EXPECT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    EXPECT_EQ(printed, "player Mapper.otobusMarka: Serta\n");

    // No scene with a coach is opened here, so these lines fail for lack of their target. The
    // second entry is refused over the object, before its made-up field name matters.
    const struct {
        const char* script;
        const char* reason;
    } faults[] = {
        {"expect speed 5\n", "no player's coach"},
        {"print field player VehicleController.yok\n", "no object"},
        {"down Yok\n", "no active button"},
        {"expect position Yok 0 0 0 ~1\n", "no object"},
    };
    for (const auto& f : faults) {
        Scenario fresh;
        const auto bad = run(fresh, f.script);
        EXPECT_FALSE(bad.ok) << f.script;
        EXPECT_NE(bad.message.find(f.reason), std::string::npos) << f.script << bad.message;
    }
}

// "open 6" opens build index 6 (the skin screen); Ankara's scene, named "6", is "open city 6".
TEST(ScriptRunner, OpenTakesABuildIndexAndOpenCityAPlateCode) {
    Scenario s;
    std::string printed;
    const auto r =
        run(s, "open 6\nprint scene\nopen city 6\nprint scene\nopen city 34\nexpect scene 34\n", &printed);
    EXPECT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    // The number 6 appears once as an index and once as a name, at index 42, so the output tells
    // the two readings apart.
    EXPECT_EQ(printed, "scene 6 \"SkinEkrani\"\nscene 42 \"6\"\n");
}

TEST(ScriptRunner, StopsAtTheFirstLineThatDoesNotHoldAndSaysWhy) {
    // Lines count from 1, and the reason is only a part of the message, which leaves the rest of
    // the wording free. In the whole-number entry, 2147483648 is one more than a signed 32-bit
    // integer can hold.
    const struct {
        const char* script;
        int line;
        const char* reason;
    } cases[] = {
        {"open 1\nwait 0.1\nexpect label ParaYazi 5 TL\n", 3, "it reads \"100 TL\""},
        {"open 1\npress Yok\n", 2, "no active object \"Yok\""},
        {"open 1\npress ParaYazi\n", 2, "is not a button"},
        {"open 1\npress KapatButonu\n", 2, "hidden"},
        {"open 1\nexpect pref Para 7\n", 2, "it is"},
        {"open 12345\n", 1, "no scene named \"12345\""},
        {"wait soon\n", 1, "wait needs"},
        {"wait nan\n", 1, "wait needs"},     // would wait no time at all
        {"wait inf\n", 1, "wait needs"},     // would never end
        {"wait 1e300\n", 1, "wait needs"},   // past any frame count
        {"wait 1000001\n", 1, "wait needs"}, // just past the bound
        {"axis Horizontal nan\n", 1, "usage: axis"},
        {"set pref Para 2147483648\n", 1, "past the whole numbers"},
        {"fly away\n", 1, "unknown command"},
        {"open city 82\n", 1, "usage: open city"}, // no such plate
        {"open city 0\n", 1, "usage: open city"},  //
        {"open city 06\n", 1, "usage: open city"}, // scene names have no leading zero
        {"open city\n", 1, "usage: open city"},    //
        {"hold hyperdrive\n", 1, "unknown key"},
    };
    for (const auto& c : cases) {
        Scenario s;
        const auto r = run(s, c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    }
}

TEST(ScriptRunner, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
    Scenario s;
    // The \xBF escape ends here only because "o" is not a hexadecimal digit. A command that begins
    // with a letter from a to f, such as "expect", would be drawn into the escape, and the literal
    // would have to be split in two.
    const auto r = run(s, "\xEF\xBB\xBFopen 1\nwait 0.1\nexpect scene AnaMenu\n");
    EXPECT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    const auto later = run(s, "open 1\n\xEF\xBB\xBFopen 1\n");
    EXPECT_FALSE(later.ok) << "only the file's first bytes may be a mark";
    EXPECT_EQ(later.line, 2);
}

} // namespace
} // namespace sefer::test
