// Checks that oversized pictures are refused before the pixel buffer is allocated. This program replaces
// the global operator new to record the largest single request; it is the only place that does so.

#include "platform/media/image_decoder.h"
#include "platform/media/jpeg_encoder.h"

#include "platform/media/png_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> largestRequest{0};
}

void* operator new(std::size_t size) {
    std::size_t seen = largestRequest.load();
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine {
namespace {

constexpr std::size_t kOneMiB = 1024 * 1024;

std::size_t largestRequestDuring(const std::vector<std::uint8_t>& file, std::string* error) {
    largestRequest = 0;
    const DecodeResult result = decodeImage(file);
    const std::size_t largest = largestRequest;
    *error = result.error;
    return largest;
}

TEST(DecodeAllocation, ProbeSeesThePixelBufferOfAGoodPicture) {
    // 512 × 512 RGBA is exactly 1 MiB: if the probe missed it, the tests below would prove nothing.
    std::string error;
    EXPECT_GE(largestRequestDuring(test::writePng(Image::filled(512, 512, Rgba{}), false, false), &error),
              kOneMiB);
    EXPECT_EQ(error, "");
}

TEST(DecodeAllocation, HugePngClaimIsRefusedBeforeAllocating) {
    std::string error;
    const std::vector<std::uint8_t> file = test::pngClaimingSize(30000, 30000);
    EXPECT_LT(largestRequestDuring(file, &error), kOneMiB);
    EXPECT_EQ(error, "image too large: 30000 x 30000");
}

TEST(DecodeAllocation, HugeJpegClaimIsRefusedBeforeAllocating) {
    std::vector<std::uint8_t> file = encodeJpeg(Image::filled(16, 16, Rgba{}), 50).value();
    for (std::size_t i = 0; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            file[i + 5] = file[i + 7] = 30000 >> 8;
            file[i + 6] = file[i + 8] = 30000 & 0xFF;
            break;
        }
    std::string error;
    EXPECT_LT(largestRequestDuring(file, &error), kOneMiB);
    EXPECT_EQ(error, "image too large: 30000 x 30000");
}

} // namespace
} // namespace engine
