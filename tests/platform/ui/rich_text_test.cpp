/*
 * Checks the rich text parser through tables of source strings and the results they must give. One
 * table compares the styled spans of parseRichText, another the colours of parseColor, and a
 * single case checks that visibleText keeps the words and drops the tags. Malformed or unknown
 * markup is expected to come back as literal text, so a typo stays visible to the player.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace engine::ui::test {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};
// The named green is half bright, 128/255, unlike the full green that #00ff0080 gives in the table
// below.
const glm::vec4 kGreen{0, 128.0f / 255, 0, 1};

// Builds an expected span; a colour or size left out stays empty, which means the markup set none,
// not that it set a default.
TextSpan span(std::string text, bool bold = false, bool italic = false, std::optional<glm::vec4> color = {},
              std::optional<int> size = {}) {
    return TextSpan{std::move(text), bold, italic, color, size};
}

struct ParseCase {
    const char* what;
    const char* source;
    // Compared as a whole, so the number, order and style of the spans all count; an empty list
    // means that no span may come out.
    std::vector<TextSpan> expected;
};

TEST(RichText, ParsesTagsAndShowsEverythingElseAsText) {
    // Styles are tracked by kind and not as a strict stack: in <b>a<i>b</b>c</i> the </b> ends
    // bold while italic runs on, giving a bold, b bold italic and c italic. A closing tag whose
    // kind is not open stays in the text of the current span.
    const ParseCase cases[] = {
        {"plain text", "Başlangıç", {span("Başlangıç")}},
        {"bold then plain", "<b>kalın</b> düz", {span("kalın", true), span(" düz")}},
        {"nested colour inside bold",
         "Terminal satın alma <b><color=red>başarısız</color></b> oldu!",
         {span("Terminal satın alma "), span("başarısız", true, false, kRed), span(" oldu!")}},
        {"italic containing bold", "<i>a<b>b</b></i>", {span("a", false, true), span("b", true, true)}},
        {"overlapping tags close by kind",
         "<b>a<i>b</b>c</i>",
         {span("a", true), span("b", true, true), span("c", false, true)}},
        {"unknown tag shown", "<u>x</u>", {span("<u>x</u>")}},
        {"unknown colour name shown", "<color=nosuch>x</color>", {span("<color=nosuch>x</color>")}},
        {"colour without value shown", "<color>x", {span("<color>x")}},
        {"unclosed tag runs to the end", "<b>sonuna kadar", {span("sonuna kadar", true)}},
        {"closing tag with nothing open shown", "a</b>", {span("a</b>")}},
        {"closing tag of another kind shown", "<b>a</i>b</b>", {span("a</i>b", true)}},
        {"size", "<size=40>büyük</size>", {span("büyük", false, false, {}, 40)}},
        {"size that is not a number shown", "<size=abc>x", {span("<size=abc>x")}},
        {"size out of range shown", "<size=0>x", {span("<size=0>x")}},
        {"hex with alpha",
         "<color=#00ff0080>x</color>",
         {span("x", false, false, glm::vec4(0, 1, 0, 128.0f / 255))}},
        {"hex of five digits shown", "<color=#12345>x", {span("<color=#12345>x")}},
        {"quoted value", "<color=\"green\">x</color>", {span("x", false, false, kGreen)}},
        {"comparison signs are text", "1 < 2 > 0", {span("1 < 2 > 0")}},
        {"empty and unterminated brackets are text", "<><b", {span("<><b")}},
        {"tags only give nothing", "<b></b>", {}},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(parseRichText(c.source), c.expected) << c.what;
}

TEST(RichText, VisibleTextOfTheLoadingLine) {
    EXPECT_EQ(visibleText("Lütfen bekleyin <b><color=red>(%45)</color></b> yükleniyor"),
              "Lütfen bekleyin (%45) yükleniyor");
}

struct ColorCase {
    const char* value = nullptr;
    // Empty when the value must be refused.
    std::optional<glm::vec4> expected;
};

TEST(RichText, ColourNamesAndHexForms) {
    // Six hex digits give alpha 1, and eight take alpha from the last pair, so #ffeb0400 is fully
    // transparent. Names match whole and in either case: RED is red, reddish is nothing.
    const ColorCase cases[] = {
        {"red", kRed},
        {"RED", kRed},
        {"green", kGreen},
        {"blue", glm::vec4(0, 0, 1, 1)},
        {"white", glm::vec4(1)},
        {"black", glm::vec4(0, 0, 0, 1)},
        {"yellow", glm::vec4(1, 1, 0, 1)},
        {"orange", glm::vec4(1, 165.0f / 255, 0, 1)},
        {"grey", glm::vec4(128.0f / 255, 128.0f / 255, 128.0f / 255, 1)},
        {"gray", glm::vec4(128.0f / 255, 128.0f / 255, 128.0f / 255, 1)},
        {"cyan", glm::vec4(0, 1, 1, 1)},
        {"magenta", glm::vec4(1, 0, 1, 1)},
        {"#FFEB04", glm::vec4(1, 235.0f / 255, 4.0f / 255, 1)},
        {"#ffeb0400", glm::vec4(1, 235.0f / 255, 4.0f / 255, 0)},
        {"#ffeb0", std::nullopt},
        {"#gggggg", std::nullopt},
        {"ffeb04", std::nullopt},
        {"", std::nullopt},
        {"reddish", std::nullopt},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(parseColor(c.value), c.expected) << c.value;
}

} // namespace
} // namespace engine::ui::test
