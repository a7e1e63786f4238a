// `sefer prefs` and `sefer prefs set` on a saved game in memory: what is printed, and what is refused.

#include "platform/prefs/memory_preference_store.h"
#include "state/prefs_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sefer::test {
namespace {

TEST(PrefsCommand, ControlCharactersInKeysAndTextsAreEscaped) {
    const struct {
        std::string raw;
        const char* shown;
    } cases[] = {
        {"Metro Turizm", "Metro Turizm"},       // plain text unchanged
        {"Şahin İkram ğüç", "Şahin İkram ğüç"}, // Turkish letters unchanged
        {"a\"b\\c", "a\\\"b\\\\c"},             // the quotes around a text stay unambiguous
        {"satır\nsonu\t\r", "satır\\nsonu\\t\\r"},
        {"\x1b[31mkirmizi", "\\x1b[31mkirmizi"}, // an escape sequence would colour the terminal
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\u009b2J"},            // the one-byte CSI of C1
        {"\xc2\xa0", "\xc2\xa0"}, // U+00A0 is no control
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapedForTerminal(c.raw), c.shown) << c.raw;

    engine::MemoryPreferenceStore prefs;
    prefs.setString("\x1b]0;baslik\x07", "\x1b[2J");
    std::ostringstream out, err;
    EXPECT_EQ(showPrefs(prefs, std::nullopt, out, err), 0);
    EXPECT_EQ(out.str(), "\"\\x1b]0;baslik\\x07\" text \"\\x1b[2J\"\n");
    EXPECT_EQ(showPrefs(prefs, std::string("\x1b[Yok"), out, err), 1);
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
}

TEST(PrefsCommand, AWholeNumberPastThirtyTwoBitsIsRefusedNotStoredAsText) {
    const struct {
        const char* value;
        int exitCode;
    } cases[] = {
        {"2147483647", 0},                         // the largest there is
        {"-2147483648", 0},                        // the smallest
        {"2147483648", 1},                         // one past
        {"-2147483649", 1},                        // one below
        {"99999999999999999999", 1}, {"12abc", 0}, // a text, under a key the game does not know
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        engine::MemoryPreferenceStore prefs;
        std::ostringstream out, err;
        EXPECT_EQ(setPref(prefs, "Sayi", c.value, out, err), c.exitCode);
        if (c.exitCode == 0) {
            EXPECT_EQ(prefs.entries().size(), 1u);
        } else {
            EXPECT_TRUE(prefs.entries().empty()) << "nothing written";
            EXPECT_NE(err.str().find("past the whole numbers a key can hold"), std::string::npos)
                << err.str();
        }
    }
}

} // namespace
} // namespace sefer::test
