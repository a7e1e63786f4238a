/*
 * Draws a line of text, centred, into a board-coloured image and returns it as a texture. The
 * glyphs are first laid out in unscaled font units, because the final scale depends on the whole
 * line's width; only then are they rasterized and blended in. If the font can't be loaded, the
 * caller still gets the plain board and the log a warning.
 */
#include "content/city_sign.h"

#include "platform/core/log.h"
#include "platform/media/image.h"
#include "platform/render/texture.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

#include <algorithm>
#include <vector>

namespace sefer::content {

namespace {

constexpr engine::Rgba kBoard{27, 40, 64, 255};
constexpr engine::Rgba kLetters{249, 160, 36, 255};
constexpr float kPixelSize = 96;
constexpr int kMargin = 40;

// A glyph and its pen position in font units, turned into pixels only when drawn.
struct Placed {
    int glyph;
    float x;
};

} // namespace

std::shared_ptr<engine::Texture> drawCitySign(std::string_view text, engine::Log& log) {
    engine::Image image = engine::Image::filled(kSignWidth, kSignHeight, kBoard);
    const std::string path = engine::ui::UiSystemSettings{}.fontDirectory + "/DejaVuSans-Bold.ttf";
    const auto face = engine::ui::FontFace::fromFile(path, log);
    if (!face) {
        log.warning("CITY", "the city sign stays blank: no font at " + path);
        return engine::Texture::fromImage(std::move(image));
    }

    // Lay the line out once at the nominal size, then shrink it to fit the board if it is a long name.
    float scale = face->scaleForSize(kPixelSize);
    std::vector<Placed> line;
    float pen = 0;
    int previous = 0;
    // The loop has no step of its own: utf8::next moves pos past each character it reads.
    for (std::size_t pos = 0; pos < text.size();) {
        const int glyph = face->glyphIndex(engine::ui::utf8::next(text, pos));
        if (previous != 0)
            pen += float(face->kerning(previous, glyph));
        line.push_back({glyph, pen});
        pen += float(face->advance(glyph));
        previous = glyph;
    }
    // A short name keeps the nominal size. If 960 pixels were usable, a line of 20000 units would
    // be held to a scale of 0.048. The floor of 1 avoids dividing by zero for empty text.
    scale = std::min(scale, float(kSignWidth - 2 * kMargin) / std::max(1.0f, pen));
    int ascent = 0, descent = 0, gap = 0;
    face->verticalMetrics(ascent, descent, gap);
    const float left = (float(kSignWidth) - pen * scale) / 2;
    // Rows count downwards and descent is negative. On a board 200 high, a scaled ascent of 90 and
    // descent of -20 put the baseline at 135, leaving 45 above and below.
    const int baseline = int((float(kSignHeight) + float(ascent + descent) * scale) / 2);

    for (const Placed& p : line) {
        const auto bitmap = face->rasterize(p.glyph, scale);
        const int x0 = int(left + p.x * scale) + bitmap.left;
        const int y0 = baseline - bitmap.top;
        for (int r = 0; r < bitmap.height; ++r)
            for (int c = 0; c < bitmap.width; ++c) {
                const int x = x0 + c, y = y0 + r;
                // Texels beyond the board are skipped, as writing them would land in another row
                // or outside the buffer.
                if (x < 0 || y < 0 || x >= kSignWidth || y >= kSignHeight)
                    continue;
                const float a =
                    float(bitmap.coverage[std::size_t(r) * std::size_t(bitmap.width) + std::size_t(c)]) /
                    255.0f;
                std::uint8_t* texel =
                    &image.rgba[(std::size_t(y) * std::size_t(kSignWidth) + std::size_t(x)) * 4];
                // Coverage mixes board and letter colour: at one half, red is 27 + 222 / 2 = 138.
                // Alpha keeps the fill's 255.
                texel[0] = std::uint8_t(float(kBoard.r) + (float(kLetters.r) - float(kBoard.r)) * a);
                texel[1] = std::uint8_t(float(kBoard.g) + (float(kLetters.g) - float(kBoard.g)) * a);
                texel[2] = std::uint8_t(float(kBoard.b) + (float(kLetters.b) - float(kBoard.b)) * a);
            }
    }
    return engine::Texture::fromImage(std::move(image));
}

} // namespace sefer::content
