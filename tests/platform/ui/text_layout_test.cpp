/*
 * Lays out short rich-text strings with real fonts and checks the resulting lines, glyph quads,
 * caret stops and fit flag. Most tests go through lay(), which fills the settings, parses the text
 * and calls layoutText; the best-fit test calls the layout functions itself because it varies the
 * font size. Vertical coordinates grow upwards, so a line's top is the larger value and the
 * rectangle's bottom edge is 0. Most expectations compare layouts with each other or with the
 * rectangle, so they do not depend on exact glyph metrics.
 */
#include "platform/ui/text_layout.h"

#include "platform/core/log.h"
#include "platform/ui/font_library.h"

#include <gtest/gtest.h>

namespace engine::ui::test {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() { log.setEcho(false); }

    TextLayout lay(const std::string& text, glm::vec2 size, TextAnchor alignment = TextAnchor::UpperLeft,
                   HorizontalWrapMode wrap = HorizontalWrapMode::Wrap,
                   VerticalWrapMode vertical = VerticalWrapMode::Truncate, float pixelsPerUnit = 1.0f) {
        TextSettings s;
        s.size = size;
        s.fontSize = 32;
        s.alignment = alignment;
        s.horizontalOverflow = wrap;
        s.verticalOverflow = vertical;
        s.pixelsPerUnit = pixelsPerUnit;
        return layoutText(fonts, parseRichText(text), s);
    }
    // Counts by the shown flag, because truncated lines stay in the list and its size alone does
    // not tell what is visible.
    static std::size_t shownLines(const TextLayout& l) {
        std::size_t n = 0;
        for (const TextLine& line : l.lines)
            n += line.shown ? 1 : 0;
        return n;
    }

    // Must stay above fonts, which is constructed from it: members are built in declaration order.
    Log log;
    FontLibrary fonts{log, "/usr/share/fonts/truetype/dejavu"};
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const std::string text = "Başlangıç ve Bitiş Noktalarını Seçiniz";
    const TextLayout wrapped = lay(text, {300, 400});
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (const TextLine& line : wrapped.lines)
        EXPECT_LE(line.width, 300.5f);
    EXPECT_TRUE(wrapped.fits);

    // The same text and rectangle without wrapping: the height is ample, so fits turns false
    // through the width alone.
    const TextLayout one = lay(text, {300, 400}, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.lines[0].width, 300.0f);
    EXPECT_FALSE(one.fits);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsBrokenInside) {
    // There is no space to break at, so staying within 80 units means splitting between letters.
    const TextLayout l = lay("Kahramanmaraş", {80, 400});
    EXPECT_GT(l.lines.size(), 1u);
    for (const TextLine& line : l.lines)
        EXPECT_LE(line.width, 80.5f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    const glm::vec2 size{600, 300};
    const TextLayout upperLeft = lay("İstanbul", size, TextAnchor::UpperLeft);
    const TextLayout centre = lay("İstanbul", size, TextAnchor::MiddleCenter);
    const TextLayout lowerRight = lay("İstanbul", size, TextAnchor::LowerRight);
    const TextLine& a = upperLeft.lines[0];
    EXPECT_FLOAT_EQ(a.left, 0.0f);
    EXPECT_FLOAT_EQ(a.top, size.y);
    const TextLine& c = centre.lines[0];
    // The middle of the line must be the middle of the rectangle: 300 across and 150 up for 600 ×
    // 300.
    EXPECT_NEAR(c.left + c.width * 0.5f, size.x * 0.5f, 0.01f);
    EXPECT_NEAR((c.top + c.bottom) * 0.5f, size.y * 0.5f, 0.01f);
    const TextLine& b = lowerRight.lines[0];
    EXPECT_NEAR(b.left + b.width, size.x, 0.01f);
    EXPECT_NEAR(b.bottom, 0.0f, 0.01f);
    // The glyphs sit in the line: the first quad of the centred text starts near its line's left.
    ASSERT_FALSE(centre.quads.empty());
    // The slack is needed because a glyph's ink seldom starts exactly at the pen position.
    EXPECT_NEAR(centre.quads[0].rect.min.x, c.left, 4.0f);
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheBottomButKeepsTheFirst) {
    const std::string tenLines = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
    // At font size 32 a height of 80 holds two lines but not a third. All ten lines are still laid
    // out; eight are only marked as not shown.
    const TextLayout twoHigh = lay(tenLines, {400, 80});
    EXPECT_EQ(twoHigh.lines.size(), 10u);
    EXPECT_EQ(shownLines(twoHigh), 2u);
    EXPECT_FALSE(twoHigh.fits);

    const TextLayout tooLow = lay(tenLines, {400, 5});
    EXPECT_EQ(shownLines(tooLow), 1u) << "a label too low for its font still shows its first line";

    const TextLayout overflow =
        lay(tenLines, {400, 80}, TextAnchor::UpperLeft, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow);
    EXPECT_EQ(shownLines(overflow), 10u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s;
    s.size = {400, 60};
    const auto spans = parseRichText("SATILAN BİLET: 45");
    const TextLayout l = layoutTextBestFit(fonts, spans, s, 10, 80);
    EXPECT_TRUE(l.fits);
    // A result strictly between 10 and 80 shows that the search stopped on the fit and not on
    // either limit.
    EXPECT_GT(l.fontSize, 10);
    EXPECT_LT(l.fontSize, 80);
    s.fontSize = l.fontSize + 1;
    EXPECT_FALSE(layoutText(fonts, spans, s).fits) << "one size more does not fit";

    s.size = {2000, 600};
    EXPECT_EQ(layoutTextBestFit(fonts, spans, s, 10, 80).fontSize, 80) << "short text takes the largest size";
}

TEST_F(TextLayoutTest, OneCaretStopPerLetter) {
    const TextLayout l = lay("şğü i", {600, 100}, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow);
    // The text is eight bytes long, so stops counted per byte would give nine instead of six.
    ASSERT_EQ(l.stops.size(), 6u) << "five letters and the end";
    for (std::size_t i = 1; i < l.stops.size(); ++i)
        EXPECT_GT(l.stops[i].x, l.stops[i - 1].x);
    // Empty text still yields one line with one stop, which gives a caret somewhere to stand.
    const TextLayout empty = lay("", {600, 100});
    EXPECT_EQ(empty.stops.size(), 1u);
    EXPECT_EQ(empty.lines.size(), 1u);
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
    const TextLayout pair = lay("AV", {600, 100}, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow);
    const TextLayout a = lay("A", {600, 100}, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow);
    const TextLayout v = lay("V", {600, 100}, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow);
    // The pair has to be more than a whole unit narrower than the two letters laid out alone, so a
    // rounding difference does not pass for kerning.
    EXPECT_LT(pair.lines[0].width, a.lines[0].width + v.lines[0].width - 1.0f);
}

TEST_F(TextLayoutTest, RichTextStylesReachTheGlyphs) {
    const TextLayout l = lay("a<size=64>a</size><color=red>a</color>", {600, 200}, TextAnchor::UpperLeft,
                             HorizontalWrapMode::Overflow);
    // Tags produce no quads; only the three letters do. The second is set at 64 against the
    // default 32, hence the height ratio of 2 below.
    ASSERT_EQ(l.quads.size(), 3u);
    EXPECT_NEAR(l.quads[1].rect.height() / l.quads[0].rect.height(), 2.0f, 0.2f);
    EXPECT_FALSE(l.quads[0].ownColor);
    EXPECT_TRUE(l.quads[2].ownColor);
    EXPECT_EQ(l.quads[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(l.quads[0].baseline, l.quads[1].baseline) << "one line, one baseline";
}

TEST_F(TextLayoutTest, GlyphsAreRenderedAtTheScreenScale) {
    const TextLayout small = lay("Ş", {200, 100}, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow,
                                 VerticalWrapMode::Overflow, 1.0f);
    const TextLayout large = lay("Ş", {200, 100}, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow,
                                 VerticalWrapMode::Overflow, 2.0f);
    ASSERT_EQ(small.quads.size(), 1u);
    ASSERT_EQ(large.quads.size(), 1u);
    EXPECT_NEAR(large.quads[0].rect.height(), small.quads[0].rect.height(), 1.5f)
        << "same size in canvas units";
    // uv is a fraction of the atlas page, so multiplying by the page size turns it into texels.
    // Size 32 at scale 2 is rasterised like size 64, while the rectangle keeps its canvas size.
    const float pixels = FontLibrary::kPageSize;
    EXPECT_NEAR(large.quads[0].uv.height() * pixels / (small.quads[0].uv.height() * pixels), 2.0f, 0.15f)
        << "twice the texels where the screen is twice as dense";
}

} // namespace
} // namespace engine::ui::test
