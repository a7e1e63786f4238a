/*
 * Checks how a list of command-line words turns into either a filled set of options or a refusal
 * with its reason. Each test hands its words to one small helper and reads the result: on success
 * `options` holds the settings, on refusal it is empty and `error` says why. The first tests cover
 * accepted combinations, then a table covers refused ones, and the last pins the outermost values
 * still accepted. The tests share no state, so their order does not matter.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace sefer::app {
namespace {

// The words start with the first option or command; the program's own name is not among them.
ParseResult parse(const std::vector<std::string>& args) {
    return parseCommandLine(args);
}

TEST(CommandLine, ReadsEveryOption) {
    const auto r = parse({"--headless", "--data-dir", "D", "--seconds", "3.5", "--script", "s.txt"});
    // An assert rather than an expect: the lines below dereference `options`, so the test has to
    // stop here when it is empty, and the parser's reason is printed.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->dataDir, std::filesystem::path("D"));
    EXPECT_DOUBLE_EQ(*r.options->seconds, 3.5);
    EXPECT_EQ(r.options->script, std::filesystem::path("s.txt"));
    // No command word was given, and that means playing.
    EXPECT_EQ(r.options->command, Command::Play);

    // A second call, because a screenshot needs a window and cannot go with the `--headless`
    // above. It also needs `--seconds` when the autopilot is off.
    const auto w = parse({"--size", "1280x720", "--fullscreen", "--screenshot", "a.png", "--seconds", "2"});
    ASSERT_TRUE(w.options) << w.error;
    EXPECT_EQ(w.options->windowSize, std::make_pair(1280, 720));
    EXPECT_TRUE(w.options->fullscreen);
}

TEST(CommandLine, AutopilotTakesItsTripsSeedReportAndAScreenshotOfTheBay) {
    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds, so reading it through a
    // signed or floating type would show. One more is refused in the table below.
    const auto r = parse({"--autopilot", "--headless", "--trips", "20", "--seed", "18446744073709551615",
                          "--report", "r.jsonl"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->autopilot);
    EXPECT_EQ(r.options->trips, 20);
    EXPECT_EQ(r.options->seed, 18446744073709551615u);
    EXPECT_EQ(r.options->report, std::filesystem::path("r.jsonl"));
    EXPECT_FALSE(r.options->monkey);
    const auto soak = parse({"--autopilot", "--headless", "--monkey"});
    ASSERT_TRUE(soak.options) << soak.error;
    EXPECT_TRUE(soak.options->monkey);

    // With the autopilot a screenshot stands without `--seconds`, which that mode refuses.
    const auto window = parse({"--autopilot", "--screenshot", "bay.png"});
    ASSERT_TRUE(window.options) << window.error;
    EXPECT_FALSE(window.options->trips) << "on and on in the window";
    EXPECT_FALSE(window.options->seed);
}

TEST(CommandLine, PrefsCommandsTakeKeysAndValuesInAnyPlaceOfTheOptions) {
    // Options may follow the command word. The empty key is what tells showing all the prefs from
    // showing one.
    const auto all = parse({"prefs", "--data-dir", "D"});
    ASSERT_TRUE(all.options);
    EXPECT_EQ(all.options->command, Command::ShowPrefs);
    EXPECT_FALSE(all.options->prefKey);

    const auto one = parse({"prefs", "Para"});
    ASSERT_TRUE(one.options);
    EXPECT_EQ(one.options->prefKey, "Para");

    const auto set = parse({"prefs", "set", "Para", "7", "--data-dir", "D"});
    ASSERT_TRUE(set.options) << set.error;
    EXPECT_EQ(set.options->command, Command::SetPref);
    EXPECT_EQ(set.options->prefKey, "Para");
    // The value is handed on as text, even when it looks like a number.
    EXPECT_EQ(set.options->prefValue, "7");
    EXPECT_EQ(set.options->dataDir, std::filesystem::path("D"));

    // One leading dash passes as a value here, while a word with two, such as `--bogus`, is
    // refused in the same place.
    const auto negative = parse({"prefs", "set", "Para", "-5"});
    ASSERT_TRUE(negative.options) << "a negative value is a value, not an option";
    EXPECT_EQ(negative.options->prefValue, "-5");
}

TEST(CommandLine, RefusesWhatItCannotUseWithAReason) {
    // `reason` is only a part of the expected message, so the wording around it may change freely.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--seconds"}, "--seconds needs"},
        {{"--seconds", "abc"}, "--seconds needs"},
        {{"--seconds", "-1"}, "--seconds needs"},
        {{"--seconds", "inf"}, "--seconds needs"},     // no run ends at infinity
        {{"--seconds", "nan"}, "--seconds needs"},     // nor at no time
        {{"--seconds", "1e300"}, "--seconds needs"},   // past the frame counter
        {{"--seconds", "1e9"}, "--seconds needs"},     // likewise: 31 years of frames
        {{"--seconds", "1000001"}, "--seconds needs"}, // just past the bound
        {{"--seconds", "3s"}, "--seconds needs"},
        {{"--size", "99999x99999"}, "--size needs"}, // a 3.3 GB frame buffer
        {{"--size", "16385x720"}, "--size needs"},
        {{"--size", "63x720"}, "--size needs"},
        {{"--size", "1280"}, "--size needs"},
        {{"--size", "0x720"}, "--size needs"},
        {{"--dump-scene", "x"}, "--dump-scene needs"},
        {{"--bogus"}, "unknown option"},
        {{"prefs", "--bogus"}, "unknown option --bogus"}, // not a key
        {{"prefs", "set", "Para", "--bogus"}, "unknown option"},
        {{"play"}, "unknown command"},
        {{"prefs", "set", "Para"}, "usage: sefer prefs set"},
        {{"--screenshot", "a.png"}, "needs --seconds"},
        {{"--screenshot", "a.png", "--seconds", "1", "--headless"}, "needs a window"},
        {{"--autopilot", "--trips", "0"}, "--trips needs"},
        {{"--autopilot", "--trips", "1000001"}, "--trips needs"},
        {{"--autopilot", "--trips", "2x"}, "--trips needs"},
        {{"--autopilot", "--seed", "-1"}, "--seed needs"},
        {{"--autopilot", "--seed", "18446744073709551616"}, "--seed needs"}, // past 64 bits
        {{"--autopilot", "--seed"}, "--seed needs"},
        {{"--autopilot", "--report", ""}, "--report needs"},
        {{"--trips", "3"}, "go with --autopilot"},
        {{"--seed", "3"}, "go with --autopilot"},
        {{"--report", "r.jsonl", "--headless"}, "go with --autopilot"},
        {{"--autopilot", "--script", "s.txt"}, "plays by itself"},
        {{"--autopilot", "--seconds", "3"}, "plays by itself"},
        {{"--autopilot", "prefs"}, "plays by itself"},
        {{"--autopilot", "--headless", "--screenshot", "a.png"}, "needs a window"},
        {{"--headless", "--monkey"}, "goes with --autopilot --headless"},
        {{"--autopilot", "--monkey"}, "goes with --autopilot --headless"}, // not the window's demo
    };
    // Expects, not asserts, so that one failing row does not hide those after it.
    for (const auto& c : cases) {
        const auto r = parse(c.args);
        EXPECT_FALSE(r.options) << c.reason;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
    // Asking for help is no refusal: it yields options with a command of their own.
    EXPECT_EQ(parse({"--help"}).options->command, Command::Help);
}

TEST(CommandLine, BoundsAreInclusiveAndADoubleDashEndsTheOptions) {
    // Each value sits right on its bound: 1000001 seconds, a width of 16385 and a width of 63 are
    // all refused above.
    const auto longest = parse({"--seconds", "1000000", "--size", "16384x64"});
    ASSERT_TRUE(longest.options) << longest.error;
    EXPECT_DOUBLE_EQ(*longest.options->seconds, 1'000'000.0);
    EXPECT_EQ(longest.options->windowSize, std::make_pair(16384, 64));
    EXPECT_DOUBLE_EQ(*parse({"--seconds", "0"}).options->seconds, 0.0);
    EXPECT_DOUBLE_EQ(*parse({"--seconds", "2.5"}).options->seconds, 2.5);

    // After the bare `--` both words are taken as they stand, and the `--` itself becomes neither
    // key nor value.
    const auto dashed = parse({"prefs", "set", "--", "--tuhaf", "--deger"});
    ASSERT_TRUE(dashed.options) << dashed.error;
    EXPECT_EQ(dashed.options->prefKey, "--tuhaf");
    EXPECT_EQ(dashed.options->prefValue, "--deger");
}

} // namespace
} // namespace sefer::app
