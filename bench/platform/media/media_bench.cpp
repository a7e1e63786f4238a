// Speed of the livery pipeline: decoding and re-encoding a downloaded picture, and compressing it for
// the GPU, at the 1024 × 1024 size of a coach livery.

#include "platform/media/block_compression.h"
#include "platform/media/image_decoder.h"
#include "platform/media/jpeg_encoder.h"

#include "platform/media/test_images.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

// Runs one picture through four codec steps, JPEG decode and encode, then BC1 compress and
// decompress. The decoders get their input encoded once ahead of the timed loop, and counters are
// set after it, so the loops hold little but the codec call. DoNotOptimize keeps the compiler from
// dropping results nobody reads.
constexpr int kLiverySide = 1024;

// Made on the first call and kept until the process ends, so all four benchmarks work on the same
// pixels.
const Image& livery() {
    static const Image picture = test::makeLiveryImage(kLiverySide, kLiverySide);
    return picture;
}

void BM_DecodeJpeg1024(benchmark::State& state) {
    const std::vector<std::uint8_t> jpeg = encodeJpeg(livery(), 75).value();
    for (auto _ : state) {
        DecodeResult result = decodeImage(jpeg);
        benchmark::DoNotOptimize(result.image);
    }
    state.counters["jpeg_bytes"] = double(jpeg.size());
    // The rate counts decoded RGBA bytes, not the smaller JPEG input.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(livery().rgba.size()));
}
BENCHMARK(BM_DecodeJpeg1024)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg1024Q75(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        std::optional<std::vector<std::uint8_t>> jpeg = encodeJpeg(livery(), 75);
        // An encode that returns nothing shows up as 0 bytes.
        size = jpeg ? jpeg->size() : 0;
        benchmark::DoNotOptimize(jpeg);
    }
    state.counters["jpeg_bytes"] = double(size);
}
BENCHMARK(BM_EncodeJpeg1024Q75)->Unit(benchmark::kMillisecond);

void BM_CompressBc1_1024(benchmark::State& state) {
    std::vector<std::uint8_t> blocks;
    for (auto _ : state) {
        blocks = compressBc1(livery());
        benchmark::DoNotOptimize(blocks.data());
    }
    state.counters["rgba_bytes"] = double(livery().rgba.size());
    // BC1 takes 8 bytes per 4 × 4 block: 65 536 blocks make 524 288 bytes, an eighth of the RGBA.
    state.counters["bc1_bytes"] = double(blocks.size());
    state.counters["psnr_db"] = test::psnr(livery(), decompressBc1(blocks, kLiverySide, kLiverySide));
}
BENCHMARK(BM_CompressBc1_1024)->Unit(benchmark::kMillisecond);

void BM_DecompressBc1_1024(benchmark::State& state) {
    const std::vector<std::uint8_t> blocks = compressBc1(livery());
    for (auto _ : state) {
        Image image = decompressBc1(blocks, kLiverySide, kLiverySide);
        benchmark::DoNotOptimize(image.rgba.data());
    }
}
BENCHMARK(BM_DecompressBc1_1024)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
