/*
 * Loads DejaVu faces from a directory and checks that the font library finds a face for each
 * style, rasterises glyphs at the size asked for and keeps them in an atlas. Every test makes a
 * quiet log first and then a FontLibrary that reports to it, so complaints about missing fonts can
 * be read back. Two helpers turn strings into code points and glyphs into an amount of ink that
 * can be compared. The last two tests cover the fallbacks, with a directory holding one face and
 * with one that does not exist.
 */
#include "platform/ui/font_library.h"

#include "platform/core/log.h"
#include "platform/ui/utf8.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>

namespace engine::ui::test {
namespace {

// An absolute system path: the tests that read it need the DejaVu faces, oblique ones included,
// installed there.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu";
// Each of these letters takes two bytes in UTF-8, so the string has to be decoded before its
// glyphs can be looked up.
const std::string kTurkishLetters = "ıİşŞğĞçÇöÖüÜ";

// The loop has no increment because utf8::next moves pos past the code point it reads.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < s.size();)
        out.push_back(utf8::next(s, pos));
    return out;
}

// Sums the coverage of the glyph's bitmap, so thicker strokes give a larger number. Starting from
// 0L makes the sum run in long instead of the bitmap's element type.
long ink(const FontFace& face, char32_t cp, float pixelSize) {
    const auto bitmap = face.rasterize(face.glyphIndex(cp), face.scaleForSize(pixelSize));
    return std::accumulate(bitmap.coverage.begin(), bitmap.coverage.end(), 0L);
}

TEST(Fonts, EveryTurkishLetterInEveryFace) {
    engine::test::QuietLog log;
    FontLibrary fonts(log, kDejaVu);
    ASSERT_TRUE(fonts.available());
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
        EXPECT_FALSE(fonts.synthesizesItalic(style)) << "fonts-dejavu-core has the oblique faces";
        for (char32_t cp : codePoints(kTurkishLetters)) {
            EXPECT_NE(fonts.face(style)->glyphIndex(cp), 0)
                << int(style) << " U+" << std::hex << unsigned(cp);
            const Glyph* g = fonts.glyph(style, 32, cp);
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE(g->page != nullptr && g->width > 0 && g->height > 0) << "rasterised into the atlas";
        }
    }
}

TEST(Fonts, BoldIsItsOwnHeavierFace) {
    engine::test::QuietLog log;
    FontLibrary fonts(log, kDejaVu);
    const FontFace* regular = fonts.face(FontStyle::Normal);
    const FontFace* bold = fonts.face(FontStyle::Bold);
    ASSERT_NE(regular, bold);
    for (char32_t cp : codePoints(kTurkishLetters)) {
        // Asks for over a tenth more ink in whole numbers: if the regular letter had 1000, the
        // bold one would need more than 1100.
        EXPECT_GT(ink(*bold, cp, 48), ink(*regular, cp, 48) * 11 / 10) << "U+" << std::hex << unsigned(cp);
        EXPECT_GE(bold->advance(bold->glyphIndex(cp)), regular->advance(regular->glyphIndex(cp)));
    }
    // The oblique face leans: its "İ" bitmap is wider than the upright one.
    const FontFace* italic = fonts.face(FontStyle::Italic);
    const auto upright = regular->rasterize(regular->glyphIndex(U'İ'), regular->scaleForSize(48));
    const auto leaning = italic->rasterize(italic->glyphIndex(U'İ'), italic->scaleForSize(48));
    EXPECT_GT(leaning.width, upright.width);
}

TEST(Fonts, GlyphsAreCachedPerStyleAndSize) {
    engine::test::QuietLog log;
    FontLibrary fonts(log, kDejaVu);
    // The glyphs are copied, so the comparisons below do not depend on what later requests do to
    // the library's own entries.
    const Glyph small = *fonts.glyph(FontStyle::Normal, 20, U'Ş');
    const Glyph again = *fonts.glyph(FontStyle::Normal, 20, U'Ş');
    const Glyph large = *fonts.glyph(FontStyle::Normal, 40, U'Ş');
    EXPECT_EQ(small.uv, again.uv) << "the second request reuses the atlas place";
    EXPECT_NE(small.uv, large.uv);
    // Bitmap heights are whole pixels, so twice the size gives only roughly twice the height.
    EXPECT_NEAR(float(large.height) / float(small.height), 2.0f, 0.15f) << "rendered at the size asked for";
    EXPECT_EQ(fonts.atlasPageCount(), 1u);
}

TEST(Fonts, MissingObliqueFacesAreShearedFromTheUprightOnes) {
    // With the regular file alone in the directory, bold has to use the regular face itself, while
    // italic takes upright glyphs and marks them with a shear above zero.
    const engine::test::TempDir dir("sefer-fonts-");
    std::filesystem::copy_file(kDejaVu + "/DejaVuSans.ttf", dir / "DejaVuSans.ttf");
    engine::test::QuietLog log;
    FontLibrary fonts(log, dir.path().string());
    EXPECT_TRUE(fonts.available());
    EXPECT_TRUE(fonts.synthesizesItalic(FontStyle::Italic));
    EXPECT_EQ(fonts.face(FontStyle::Bold), fonts.face(FontStyle::Normal)) << "bold falls back to regular";
    EXPECT_GT(fonts.glyph(FontStyle::Italic, 32, U'ş')->shear, 0.0f);
    EXPECT_EQ(fonts.glyph(FontStyle::Normal, 32, U'ş')->shear, 0.0f);
    EXPECT_TRUE(log.contains("DejaVuSans-Oblique.ttf"));
}

TEST(Fonts, NoFontsMeansNoGlyphsAndALogLine) {
    engine::test::QuietLog log;
    // A missing directory is not an exception: the library is still built, and callers get a null
    // glyph that they have to check for.
    FontLibrary fonts(log, "/nonexistent/fonts");
    EXPECT_FALSE(fonts.available());
    EXPECT_EQ(fonts.glyph(FontStyle::Normal, 32, U'a'), nullptr);
    EXPECT_TRUE(log.contains("no regular face"));
}

} // namespace
} // namespace engine::ui::test
