#include "platform/render/png_file.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Only libpng calls happen between the setjmp and its longjmp; everything with a destructor is made
// by the caller first.
bool writeRows(std::FILE* file, const Image& image, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

FileResult writePngFile(const std::filesystem::path& path, const Image& image) {
    if (!image.consistent())
        return {false, "the image has no pixels"};
    if (path.empty())
        return {false, "no file name given"};
    // A NUL inside the name would silently cut it short at the C call and write somewhere else.
    if (path.native().find('\0') != std::string::npos)
        return {false, "the file name contains a NUL character"};
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return {false, "cannot open " + path.string() + " for writing"};
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] =
            const_cast<png_bytep>(image.rgba.data() + std::size_t(y) * std::size_t(image.width) * 4);
    if (!writeRows(file.get(), image, rows.data()))
        return {false, "libpng failed while writing " + path.string()};
    if (std::fflush(file.get()) != 0)
        return {false, "writing " + path.string() + " failed (disk full?)"};
    return {true, {}};
}

} // namespace engine
