/*
 * Checks how whole numbers are written with grouped thousands and how the separator is chosen. A
 * Locale comes from a named factory, from environment-style names passed in as strings, or from
 * the engine's services, and formatN0 takes it as an argument. Turkish, with its dot, is the
 * fallback on both lookup paths.
 */
#include "platform/ui/number_format.h"

#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace engine::ui::test {
namespace {

struct N0Case {
    long long value;
    const char* turkish;
    const char* english;
};

TEST(NumberFormat, N0GroupsThousands) {
    // The sign must not count as a digit, or -999 would gain a separator. LLONG_MIN has no
    // positive counterpart in long long, so a formatter that negates the value first would
    // overflow on it.
    const N0Case cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1.000", "1,000"},
        {1250, "1.250", "1,250"},
        {-1250, "-1.250", "-1,250"},
        {-999, "-999", "-999"},
        {100000, "100.000", "100,000"},
        {1000000, "1.000.000", "1,000,000"},
        {INT_MAX, "2.147.483.647", "2,147,483,647"},
        {INT_MIN, "-2.147.483.648", "-2,147,483,648"},
        {LLONG_MIN, "-9.223.372.036.854.775.808", "-9,223,372,036,854,775,808"},
    };
    for (const N0Case& c : cases) {
        EXPECT_EQ(formatN0(c.value, Locale::turkish()), c.turkish) << c.value;
        EXPECT_EQ(formatN0(c.value, Locale::english()), c.english) << c.value;
    }
}

struct LocaleCase {
    const char* what;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    const char* separator;
};

TEST(NumberFormat, LocaleFromTheEnvironmentNames) {
    // The first name that is not empty decides, even when it names no known language: "C" in lcAll
    // yields the Turkish dot although lang says en_US.
    const LocaleCase cases[] = {
        {"nothing set", "", "", "", "."},
        {"Turkish LANG", "", "", "tr_TR.UTF-8", "."},
        {"English LANG", "", "", "en_US.UTF-8", ","},
        {"LC_ALL wins over LANG", "tr_TR.UTF-8", "", "en_GB.UTF-8", "."},
        {"LC_NUMERIC before LANG", "", "en_US", "tr_TR", ","},
        {"C locale is not a language", "C", "", "en_US", "."},
        {"unknown language falls back to Turkish", "", "", "xx_YY", "."},
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(Locale::fromNames(c.lcAll, c.lcNumeric, c.lang).groupSeparator, c.separator) << c.what;
}

TEST(NumberFormat, EngineLocaleServiceOrTurkish) {
    Engine engine;
    EXPECT_EQ(formatN0(1250, currentLocale(engine)), "1.250");
    // currentLocale must look the service up at each call, because the same engine answered with
    // the fallback one line earlier.
    engine.provide(std::make_unique<Locale>(Locale::english()));
    EXPECT_EQ(formatN0(1250, currentLocale(engine)), "1,250");
}

} // namespace
} // namespace engine::ui::test
