#pragma once
// The DejaVu faces (regular, bold, oblique, bold oblique) and one glyph atlas for all of them: glyphs
// are rasterised on first use at the pixel size asked for and packed into atlas pages, which become
// textures. Owned by the UI system; used on the main thread during layout and drawing. A face that is
// missing falls back to the regular one (italic then by a shear); without the regular face text is
// empty and the log says which file is missing.

#include "platform/ui/rect.h"
#include "platform/ui/text_style.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Log;
class Texture;
} // namespace engine

namespace engine::ui {

/// One font file, parsed.
class FontFace {
public:
    /// Null (and a log line) when the file cannot be read or is not a font.
    static std::unique_ptr<FontFace> fromFile(const std::string& path, Log& log);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// 0 when the face has no glyph for the code point.
    int glyphIndex(char32_t cp) const;
    /// Pixels per font unit for an em of `pixelSize` pixels.
    float scaleForSize(float pixelSize) const;
    /// In font units: ascent above the baseline (positive), descent below it (negative), line gap.
    void verticalMetrics(int& ascent, int& descent, int& lineGap) const;
    /// In font units.
    int advance(int glyph) const;
    int kerning(int left, int right) const;

    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0; ///< pixels from the pen to the bitmap's left edge
        int top = 0;  ///< pixels from the baseline up to the bitmap's top edge
        std::vector<std::uint8_t> coverage;
    };
    Bitmap rasterize(int glyph, float scale) const;

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

/// A glyph placed in the atlas at one pixel size. Metrics in pixels.
struct Glyph {
    float advance = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float shear = 0; ///< x shift per pixel of height above the baseline (a made-up italic)
    Rect uv;
    std::shared_ptr<Texture> page; ///< null for blank glyphs (spaces)
};

struct LineMetrics {
    float ascent = 0;  ///< pixels above the baseline
    float descent = 0; ///< pixels below it (positive)
    float lineGap = 0;
    float height() const { return ascent + descent + lineGap; }
};

class FontLibrary {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;       ///< beyond this the atlas starts afresh
    static constexpr int kMaxPixelSize = 256; ///< larger text scales the 256-pixel glyphs up

    FontLibrary(Log& log, const std::string& directory);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The regular face loaded: text can be drawn.
    bool available() const { return m_faces[0] != nullptr; }
    /// The face a style is drawn with (after fallback); null when none is available.
    const FontFace* face(FontStyle style) const;
    /// The style has no face of its own and is sheared from its upright face.
    bool synthesizesItalic(FontStyle style) const;

    /// The glyph for `cp`, rasterised on first use. A code point the face lacks comes from the regular
    /// face, else it is the face's missing-glyph box. Null only when no face is available. The pointer
    /// is valid until the next call.
    const Glyph* glyph(FontStyle style, int pixelSize, char32_t cp);
    /// The pen advance in pixels, without rasterising the glyph (for measuring).
    float advance(FontStyle style, int pixelSize, char32_t cp) const;
    /// Kerning in pixels between two code points of one style and size.
    float kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) const;
    LineMetrics lineMetrics(FontStyle style, float pixelSize) const;

    /// Bumped whenever the atlas starts afresh; layouts made before then must be made again.
    std::uint64_t atlasGeneration() const { return m_generation; }
    std::size_t atlasPageCount() const { return m_pages.size(); }
    /// Copies newly packed glyphs into the page textures (before drawing, on the main thread).
    void uploadAtlas();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page;

    /// Which face draws a code point of a style, and its glyph there; cached.
    struct Mapping {
        const FontFace* face = nullptr;
        int index = 0;
        int advance = 0; ///< font units
        bool sheared = false;
    };
    const Mapping& mapping(FontStyle style, char32_t cp) const;
    bool pack(int width, int height, int& page, int& x, int& y);
    void resetAtlas();

    Log& m_log;
    std::array<std::unique_ptr<FontFace>, 4> m_faces; ///< by FontStyle; null where the file is missing
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    // Caches of what the font files say, filled by const queries; main thread only, like the rest.
    mutable std::unordered_map<std::uint64_t, Mapping> m_mappings;
    mutable std::unordered_map<std::uint64_t, int> m_kerning; ///< font units, by face and glyph pair
    std::vector<std::unique_ptr<Page>> m_pages;
    std::uint64_t m_generation = 1;
};

} // namespace engine::ui
