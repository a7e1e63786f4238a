/*
 * Checks that the length, offset and prefix functions treat a multi-byte letter as one unit, and
 * that sanitize replaces malformed bytes while leaving well-formed text alone.
 */
#include "platform/ui/utf8.h"

#include <gtest/gtest.h>

namespace engine::ui::test {
namespace {

TEST(Utf8, CountsAndCutsByWholeLetters) {
    const std::string s = "aşİ€😀"; // 1, 2, 2, 3 and 4 bytes
    EXPECT_EQ(utf8::length(s), 5u);
    // The letters before index 2 take 1 + 2 bytes, so the offset is 3. An index past the end gives
    // the byte size.
    EXPECT_EQ(utf8::offsetOf(s, 2), 3u);
    EXPECT_EQ(utf8::offsetOf(s, 9), s.size());
    EXPECT_EQ(utf8::prefix(s, 3, 100), "aşİ");
    EXPECT_EQ(utf8::prefix(s, 100, 4), "aş") << "a byte limit inside İ drops all of it";
    EXPECT_EQ(utf8::prefix(s, 100, 6), "aşİ");
    EXPECT_EQ(utf8::prefix(s, 0, 100), "");
}

TEST(Utf8, BrokenBytesBecomeReplacementLetters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string clean;
    };
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    // In these cases each malformed byte gets its own replacement: the three-byte surrogate
    // becomes three letters, not one.
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", "a" + r + "z"},
        {"two-byte letter cut at the end", "a\xC5", "a" + r},
        {"overlong slash", "\xC0\xAF", r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"well-formed stays", "şğ", "şğ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8::sanitize(c.bytes), c.clean) << c.what;
}

} // namespace
} // namespace engine::ui::test
