// The PNG half of the image decoder, on libpng's classic read API (header first, then the rows).
//
// libpng reports fatal errors by longjmp back to the setjmp in readPng. Jumping over a C++ object skips
// its destructor, so readPng and the callbacks keep no object with a destructor alive across a libpng
// call: everything that owns memory lives in PngJob, which belongs to decodePng, outside the jump.

#include "platform/media/format_decoders.h"

#include <csetjmp>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <png.h>

namespace engine::media_detail {

namespace {

struct PngJob {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    Log* log = nullptr;
    Image image;
    std::vector<png_bytep> rows;
    std::string error;
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    job->error.assign("damaged PNG: ").append(message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    if (job->log)
        job->log->debug("MEDIA", std::string("PNG remark: ") + message);
}

void onPngRead(png_structp png, png_bytep out, std::size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (length > job->bytes.size() - job->offset)
        png_error(png, "file ends early");
    std::memcpy(out, job->bytes.data() + job->offset, length);
    job->offset += length;
}

// Returns false with job->error set when the file is refused.
bool readPng(png_structp png, png_infop info, PngJob* job) {
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_read_fn(png, job, onPngRead);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    if (width > png_uint_32(kMaxImageDimension) || height > png_uint_32(kMaxImageDimension)) {
        job->error = tooLargeReason(width, height);
        return false;
    }

    // Every colour type ends as 8-bit RGBA: palettes, grey below 8 bits and tRNS expand, 16-bit channels
    // are scaled (rounded, not truncated), grey is copied into red, green and blue, and an opaque alpha is
    // added where the file has none. Gamma is left alone: liveries are painted as their files hold them.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) {
        job->error = "damaged PNG: unexpected row layout";
        return false;
    }

    job->image.width = int(width);
    job->image.height = int(height);
    job->image.rgba.resize(job->image.byteSize());
    job->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        job->rows[y] = job->image.rgba.data() + std::size_t(y) * width * 4;
    png_read_image(png, job->rows.data());
    // Reading on to IEND checks the chunks after the pixels too: a cut-off file is refused, not kept.
    png_read_end(png, nullptr);
    return true;
}

} // namespace

DecodeResult decodePng(std::span<const std::uint8_t> bytes, Log* log) {
    PngJob job;
    job.bytes = bytes;
    job.log = log;

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onPngError, onPngWarning);
    if (!png)
        return {std::nullopt, "PNG decoder unavailable"};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {std::nullopt, "PNG decoder unavailable"};
    }
    bool ok = false;
    try {
        ok = readPng(png, info, &job);
    } catch (const std::bad_alloc&) {
        // Thrown by the pixel buffer, outside any libpng call; the read structs must still be freed.
        job.error = "out of memory for the picture";
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return {std::nullopt, std::move(job.error)};
    return {std::move(job.image), {}};
}

} // namespace engine::media_detail
