/*
 * Loads the font faces and rasterizes glyphs on demand into shared texture pages. glyph() looks up
 * the face and index through mapping(), rasterizes, finds room with pack() and writes into the
 * page's image; uploadAtlas() must run afterwards and before drawing to bring the texture up to
 * date. advance(), kerning() and lineMetrics() measure without touching a page. When the pages are
 * full, resetAtlas() drops them all and raises the generation; mappings and kerning stay, since
 * they do not depend on the atlas.
 */
#include "platform/ui/font_library.h"

#include "platform/core/log.h"
#include "platform/media/image.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace engine::ui {
namespace {

constexpr std::size_t kMaxFontFileBytes = 64u << 20; ///< DejaVu is under 1 MiB; refuse absurd files
constexpr int kGlyphPadding = 1;                     ///< transparent texels between glyphs for filtering
constexpr float kSyntheticShear = 0.2f;

// Indexed by the value of FontStyle, so the order must match it; face() also relies on regular at
// 0 and bold at 1.
constexpr std::array<const char*, 4> kFaceFiles{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

// Style sits from bit 48, size in bits 32 to 47 and the code point below: style 1, size 18 and 'A'
// give 0x0001001200000041. A size must stay under 65536 or it would run into the style. mapping()
// passes size 0, as its result holds for every size.
std::uint64_t glyphKey(FontStyle style, int pixelSize, char32_t cp) {
    return (std::uint64_t(static_cast<int>(style)) << 48) | (std::uint64_t(pixelSize) << 32) |
           std::uint64_t(cp);
}

} // namespace

// info points into data, so data must not be resized or freed while info is in use.
struct FontFace::Impl {
    std::vector<unsigned char> data; ///< stb_truetype reads the font in place
    stbtt_fontinfo info{};
    float emScale = 0; ///< pixels per font unit for a one-pixel em
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::fromFile(const std::string& path, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.warning("UI", "font file not found: " + path + " (install fonts-dejavu-core)");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed tellg() gives −1 and is turned away here together with empty files.
    if (size <= 0 || std::size_t(size) > kMaxFontFileBytes) {
        log.warning("UI", "font file has an unusable size: " + path);
        return nullptr;
    }
    in.seekg(0);
    impl->data.resize(std::size_t(size));
    if (!in.read(reinterpret_cast<char*>(impl->data.data()), size)) {
        log.warning("UI", "font file could not be read: " + path);
        return nullptr;
    }
    // Index 0 picks the first font of a collection; the offset is negative when the data is no
    // font.
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        log.warning("UI", "not a TrueType font: " + path);
        return nullptr;
    }
    // The scale is linear in the size, so scaleForSize() only has to multiply.
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

int FontFace::glyphIndex(char32_t cp) const {
    return stbtt_FindGlyphIndex(&m_impl->info, int(cp));
}

float FontFace::scaleForSize(float pixelSize) const {
    return m_impl->emScale * pixelSize;
}

void FontFace::verticalMetrics(int& ascent, int& descent, int& lineGap) const {
    stbtt_GetFontVMetrics(&m_impl->info, &ascent, &descent, &lineGap);
}

int FontFace::advance(int glyph) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, glyph, &advance, &bearing);
    return advance;
}

int FontFace::kerning(int left, int right) const {
    return stbtt_GetGlyphKernAdvance(&m_impl->info, left, right);
}

// The box is relative to the baseline with y growing downwards: y0 = −14 and y1 = 3 give a height
// of 17 and a top of 14 above the baseline. A glyph without ink, such as a space, returns with
// empty coverage.
FontFace::Bitmap FontFace::rasterize(int glyph, float scale) const {
    Bitmap b;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&m_impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    b.width = std::max(0, x1 - x0);
    b.height = std::max(0, y1 - y0);
    b.left = x0;
    b.top = -y0;
    if (b.width == 0 || b.height == 0)
        return b;
    b.coverage.resize(std::size_t(b.width) * std::size_t(b.height));
    stbtt_MakeGlyphBitmap(&m_impl->info, b.coverage.data(), b.width, b.height, b.width, scale, scale, glyph);
    return b;
}

struct FontLibrary::Page {
    // White but fully transparent, so glyph() writes alpha alone and filtering at a glyph's edge
    // blends with white rather than a dark colour.
    Image image = Image::filled(kPageSize, kPageSize, Rgba{255, 255, 255, 0});
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    bool dirty = false;
};

FontLibrary::FontLibrary(Log& log, const std::string& directory) : m_log(log) {
    for (std::size_t i = 0; i < kFaceFiles.size(); ++i)
        m_faces[i] = FontFace::fromFile(directory + "/" + kFaceFiles[i], log);
    if (!m_faces[0])
        m_log.error("UI", "no regular face in " + directory + ": text labels stay empty");
}

FontLibrary::~FontLibrary() = default;

// Falls back from the style's own face to bold for bold styles, then to regular. The result is
// null when those are missing too, which callers must check.
const FontFace* FontLibrary::face(FontStyle style) const {
    const auto i = static_cast<std::size_t>(style);
    if (m_faces[i])
        return m_faces[i].get();
    if (isBold(style) && m_faces[1])
        return m_faces[1].get();
    return m_faces[0].get();
}

bool FontLibrary::synthesizesItalic(FontStyle style) const {
    return isItalic(style) && !m_faces[static_cast<std::size_t>(style)];
}

// The reference returned points into the cache. kerning() holds one while asking for a second, so
// the container must keep its elements in place when it grows.
const FontLibrary::Mapping& FontLibrary::mapping(FontStyle style, char32_t cp) const {
    const std::uint64_t key = glyphKey(style, 0, cp);
    if (auto it = m_mappings.find(key); it != m_mappings.end())
        return it->second;
    Mapping m;
    m.face = face(style);
    m.sheared = synthesizesItalic(style);
    if (m.face) {
        m.index = m.face->glyphIndex(cp);
        // Index 0 is the font's missing-glyph shape. The regular face is tried next, and as it is
        // upright, an italic style is sheared even if it has a face of its own. If regular lacks
        // the character too, the styled face's index 0 stays.
        if (m.index == 0 && m_faces[0] && m.face != m_faces[0].get()) {
            if (const int regular = m_faces[0]->glyphIndex(cp); regular != 0) {
                m.face = m_faces[0].get();
                m.index = regular;
                m.sheared = isItalic(style);
            }
        }
        m.advance = m.face->advance(m.index);
    }
    return m_mappings.emplace(key, m).first->second;
}

// The pointer is good until resetAtlas() clears the cache, which a later call for another glyph
// can bring about. Null means that no face is loaded.
const Glyph* FontLibrary::glyph(FontStyle style, int pixelSize, char32_t cp) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::uint64_t key = glyphKey(style, pixelSize, cp);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end())
        return &it->second;

    const Mapping& m = mapping(style, cp);
    if (!m.face)
        return nullptr;
    const float scale = m.face->scaleForSize(float(pixelSize));
    const FontFace::Bitmap bitmap = m.face->rasterize(m.index, scale);

    Glyph g;
    g.advance = float(m.advance) * scale;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.left = bitmap.left;
    g.top = bitmap.top;
    g.shear = m.sheared ? kSyntheticShear : 0.0f;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int pageIndex = 0, x = 0, y = 0;
        // Padding is added on the right and bottom only; since each slot starts where its
        // neighbour's padding ends, that leaves one clear texel between glyphs.
        if (!pack(bitmap.width + kGlyphPadding, bitmap.height + kGlyphPadding, pageIndex, x, y)) {
            // One retry on an empty atlas is enough: if that fails, the glyph fits no page. It is
            // cached without a page, so asking again does not clear the atlas again.
            resetAtlas();
            if (!pack(bitmap.width + kGlyphPadding, bitmap.height + kGlyphPadding, pageIndex, x, y))
                return &m_glyphs.emplace(key, g).first->second; // larger than a page: drawn blank
        }
        Page& page = *m_pages[std::size_t(pageIndex)];
        for (int row = 0; row < bitmap.height; ++row) {
            for (int col = 0; col < bitmap.width; ++col) {
                const std::size_t dst = (std::size_t(y + row) * kPageSize + std::size_t(x + col)) * 4;
                page.image.rgba[dst + 3] =
                    bitmap.coverage[std::size_t(row) * std::size_t(bitmap.width) + std::size_t(col)];
            }
        }
        page.dirty = true;
        // Image rows run top to bottom, texture coordinates bottom to top.
        const float s = float(kPageSize);
        // The flip swaps the edges: on a page of 1024 texels, say, a glyph 20 high at y = 0 spans
        // from 1 − 20/1024, about 0.98, up to 1.
        g.uv = Rect{{float(x) / s, 1.0f - float(y + bitmap.height) / s},
                    {float(x + bitmap.width) / s, 1.0f - float(y) / s}};
        g.page = page.texture;
    }
    return &m_glyphs.emplace(key, g).first->second;
}

bool FontLibrary::pack(int width, int height, int& pageIndex, int& x, int& y) {
    if (width > kPageSize || height > kPageSize)
        return false;
    for (std::size_t p = 0; p < m_pages.size(); ++p) {
        Page& page = *m_pages[p];
        // A shelf that is tall enough but not far taller, with room left on it.
        for (Shelf& shelf : page.shelves) {
            // Limits the height wasted: a slot 12 high takes shelves from 12 to 12 + 4 + 2 = 18,
            // so small glyphs do not use up tall shelves.
            if (shelf.height >= height && shelf.height <= height + height / 3 + 2 &&
                shelf.x + width <= kPageSize) {
                pageIndex = int(p);
                x = shelf.x;
                y = shelf.y;
                shelf.x += width;
                return true;
            }
        }
        // Shelves are stacked downwards without gaps, so the last one's lower edge is where the
        // free space begins.
        const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
        if (top + height <= kPageSize) {
            page.shelves.push_back({top, height, width});
            pageIndex = int(p);
            x = 0;
            y = top;
            return true;
        }
    }
    if (int(m_pages.size()) >= kMaxPages)
        return false;
    auto page = std::make_unique<Page>();
    page->texture = Texture::fromImage(page->image);
    page->texture->name = "UI glyph atlas";
    page->texture->setWrapMode(WrapMode::Clamp);
    page->shelves.push_back({0, height, width});
    m_pages.push_back(std::move(page));
    pageIndex = int(m_pages.size()) - 1;
    x = 0;
    y = 0;
    return true;
}

void FontLibrary::resetAtlas() {
    // Layouts made before keep their own pages alive until they are made again.
    m_glyphs.clear();
    m_pages.clear();
    // Tells holders of older layouts that their glyphs are no longer those in the cache.
    ++m_generation;
}

float FontLibrary::advance(FontStyle style, int pixelSize, char32_t cp) const {
    const Mapping& m = mapping(style, cp);
    if (!m.face)
        return 0.0f;
    // Clamped as in glyph(), so that measured and drawn widths agree at extreme sizes.
    return float(m.advance) * m.face->scaleForSize(float(std::clamp(pixelSize, 1, kMaxPixelSize)));
}

float FontLibrary::kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) const {
    const Mapping& a = mapping(style, left);
    const Mapping& b = mapping(style, right);
    // Pair values exist only within one font, so two characters that fell back to different faces
    // get none, nor does a missing glyph.
    if (!a.face || a.face != b.face || a.index == 0 || b.index == 0)
        return 0.0f;
    // Pairs repeat all the time in running text, and the font's pair tables are slow to search.
    std::uint64_t slot = 0;
    while (slot < m_faces.size() && m_faces[slot].get() != a.face)
        ++slot;
    // Face slot from bit 48, left glyph from bit 24, right glyph below; TrueType indices have 16
    // bits and cannot overlap. The value is cached in font units, so one entry serves every size.
    const std::uint64_t key = (slot << 48) | (std::uint64_t(a.index) << 24) | std::uint64_t(b.index);
    auto it = m_kerning.find(key);
    if (it == m_kerning.end())
        it = m_kerning.emplace(key, a.face->kerning(a.index, b.index)).first;
    return float(it->second) * a.face->scaleForSize(float(std::clamp(pixelSize, 1, kMaxPixelSize)));
}

LineMetrics FontLibrary::lineMetrics(FontStyle style, float pixelSize) const {
    const FontFace* f = face(style);
    if (!f)
        return {};
    int ascent = 0, descent = 0, gap = 0;
    f->verticalMetrics(ascent, descent, gap);
    const float scale = f->scaleForSize(pixelSize);
    // Fonts store descent as a negative number; it is negated so that all three are distances. At
    // scale 0.01, an ascent of 1900 and a descent of −500 give 19 and 5.
    return {float(ascent) * scale, float(-descent) * scale, float(gap) * scale};
}

void FontLibrary::uploadAtlas() {
    for (auto& page : m_pages) {
        // A page is sent whole, so the flag gathers all glyphs added since the last upload into
        // one transfer.
        if (!page->dirty)
            continue;
        page->texture->setPixels(page->image);
        page->dirty = false;
    }
}

} // namespace engine::ui
