// Any bytes as a livery or a downloaded picture: decoding either refuses with a reason or gives a
// consistent RGBA image within the size limits. Traps otherwise; the sanitizers catch the rest.

#include "platform/media/image_decoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::DecodeResult result = engine::decodeImage(std::span<const std::uint8_t>(data, size));
    if (!result.ok()) {
        check(!result.error.empty());
        return 0;
    }
    const engine::Image& image = *result.image;
    check(image.consistent());
    check(image.width <= engine::kMaxImageDimension && image.height <= engine::kMaxImageDimension);
    return 0;
}
