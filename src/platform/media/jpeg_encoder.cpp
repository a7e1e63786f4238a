/*
 * Hands the RGBA buffer to TurboJPEG and copies the finished file into a vector. The compressor
 * handle and TurboJPEG's output buffer sit in unique_ptrs, so every return releases them.
 */
#include "platform/media/jpeg_encoder.h"

#include <algorithm>
#include <memory>
#include <string>

#include <turbojpeg.h>

namespace engine {

namespace {

struct TjDestroy {
    void operator()(void* handle) const { tjDestroy(handle); }
};

struct TjFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

std::optional<std::vector<std::uint8_t>> fail(Log* log, const std::string& reason) {
    if (log)
        log->warning("MEDIA", "JPEG encoding failed: " + reason);
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::uint8_t>> encodeJpeg(const Image& image, int quality, Log* log) {
    if (!image.consistent())
        return fail(log, "the image has no pixels or a buffer of the wrong size");

    std::unique_ptr<void, TjDestroy> handle(tjInitCompress());
    if (!handle)
        return fail(log, tjGetErrorStr2(nullptr));

    // Null with size 0 makes TurboJPEG allocate the output itself, and such a buffer has to go
    // back through tjFree.
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    // The 0 after the width is the row pitch and means rows without padding, as Image stores them.
    const int result = tjCompress2(handle.get(), image.rgba.data(), image.width, 0, image.height, TJPF_RGBA,
                                   &output, &outputSize, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    // Takes ownership before the result is checked, so a buffer left by a failed call is freed
    // too.
    std::unique_ptr<unsigned char, TjFree> owned(output);
    if (result != 0)
        return fail(log, tjGetErrorStr2(handle.get()));
    return std::vector<std::uint8_t>(output, output + outputSize);
}

} // namespace engine
