/*
 * Builds small PNG files in memory with libpng for the decoder tests. A picture is first turned
 * into a layout of packed rows, the layout is handed to libpng, and the output is gathered in a
 * vector through a write callback. One shared wrapper owns the libpng structures and turns a
 * libpng error into false. The callers then record a test failure and return an empty vector, so a
 * half-written file never gets out.
 */
#include "platform/media/png_writer.h"

#include <gtest/gtest.h>

#include <csetjmp>

#include <png.h>

namespace engine::test {

namespace {

int pngColourType(PngColour colour) {
    switch (colour) {
    case PngColour::Grey:
        return PNG_COLOR_TYPE_GRAY;
    case PngColour::GreyAlpha:
        return PNG_COLOR_TYPE_GRAY_ALPHA;
    case PngColour::Rgb:
        return PNG_COLOR_TYPE_RGB;
    case PngColour::Rgba:
        return PNG_COLOR_TYPE_RGBA;
    case PngColour::Palette:
        return PNG_COLOR_TYPE_PALETTE;
    }
    // Reached only by a value that no case lists. Leaving out a default lets compilers warn when a
    // new enumerator is not handled.
    return PNG_COLOR_TYPE_RGB;
}

// libpng delivers the file in pieces, in order; the io pointer is the vector that withWriter
// registered.
void appendBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passing null instead would select libpng's default flush, which treats the io pointer as a FILE.
void noFlush(png_structp) {}

// Everything with a destructor is made by the callers before the setjmp; this only calls libpng.
template <typename Body> bool withWriter(std::vector<std::uint8_t>* out, Body body) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp first returns 0; a libpng error jumps back here with a nonzero value and abandons the
    // body. Both pointers were set before it and are unchanged since, so they can still be
    // destroyed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    body(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<std::uint8_t> writePng(const PngLayout& layout) {
    // Rows must be equally long and the height nonzero. Nine bytes over 3 rows give a stride of 3;
    // it is not checked against width and bit depth, so the caller must supply as many bytes as
    // the header implies.
    const std::size_t stride = layout.rows.size() / std::size_t(layout.height);
    std::vector<png_bytep> rows;
    rows.reserve(std::size_t(layout.height));
    for (int y = 0; y < layout.height; ++y)
        rows.push_back(const_cast<png_bytep>(layout.rows.data()) + std::size_t(y) * stride);
    std::vector<png_color> palette;
    for (const auto& entry : layout.palette)
        palette.push_back(png_color{entry[0], entry[1], entry[2]});
    png_color_16 key{};
    // libpng reads gray for grey pictures and red, green and blue for RGB ones, so the first value
    // fills both gray and red.
    if (layout.keyColour) {
        key.gray = (*layout.keyColour)[0];
        key.red = (*layout.keyColour)[0];
        key.green = (*layout.keyColour)[1];
        key.blue = (*layout.keyColour)[2];
    }
    std::vector<std::uint8_t> out;

    const bool written = withWriter(&out, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth,
                     pngColourType(layout.colour),
                     layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!palette.empty())
            png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (!layout.paletteAlpha.empty())
            png_set_tRNS(png, info, layout.paletteAlpha.data(), int(layout.paletteAlpha.size()), nullptr);
        if (layout.keyColour)
            png_set_tRNS(png, info, nullptr, 0, &key);
        // This writes the chunks ahead of the pixels, so palette and transparency must be set by
        // now. png_write_image then makes the Adam7 passes itself from full-size rows.
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    });
    EXPECT_TRUE(written) << "libpng refused the test picture";
    return written ? out : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> writePng(const Image& image, bool withAlpha, bool interlaced) {
    PngLayout layout;
    layout.width = image.width;
    layout.height = image.height;
    layout.colour = withAlpha ? PngColour::Rgba : PngColour::Rgb;
    layout.interlaced = interlaced;
    // Each pixel is 4 bytes in the image; without alpha the first 3 are copied, so two pixels
    // shrink from 8 bytes to 6.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        layout.rows.insert(layout.rows.end(), image.rgba.begin() + std::ptrdiff_t(i),
                           image.rgba.begin() + std::ptrdiff_t(i + (withAlpha ? 4 : 3)));
    return writePng(layout);
}

std::vector<std::uint8_t> pngClaimingSize(std::uint32_t width, std::uint32_t height) {
    const std::uint8_t token[] = {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    std::vector<std::uint8_t> out;
    const bool written = withWriter(&out, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Raw chunks get correct lengths and checksums but bypass libpng's row count, so the file
        // stays tiny whatever size it claims. IEND is written the same way because png_write_end
        // expects image data to have gone through the row writer.
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), token, sizeof token);
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    });
    EXPECT_TRUE(written) << "libpng refused the header";
    return written ? out : std::vector<std::uint8_t>{};
}

} // namespace engine::test
