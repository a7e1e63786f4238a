// The BC1 compression of liveries, the game's encoder beside stb_dxt's high-quality mode (the encoder the
// game used before) in the same run: time per livery and PSNR against the decoded file, over the 24 starter
// liveries (six companies' pictures written for each of the four coaches, as the first start writes them)
// and over 1024 × 1024 JPEG liveries like those of the library's load benchmark.

#include "content/starter_liveries.h"
#include "platform/media/block_compression.h"
#include "platform/media/image_decoder.h"
#include "platform/media/jpeg_encoder.h"
#include "platform/media/test_images.h"
#include "state/coach_models.h"

#include <benchmark/benchmark.h>
#include <stb_dxt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

enum class Encoder { Game, StbHighQuality };

// stb_dxt block by block, the edge blocks padded by repeating the last row and column, alpha opaque.
std::vector<std::uint8_t> compressWithStb(const engine::Image& image) {
    const int across = (image.width + 3) / 4, down = (image.height + 3) / 4;
    std::vector<std::uint8_t> out(engine::bc1Size(image.width, image.height));
    alignas(4) std::array<std::uint8_t, 64> block{};
    std::uint8_t* dest = out.data();
    for (int by = 0; by < down; ++by)
        for (int bx = 0; bx < across; ++bx, dest += engine::kBc1BlockBytes) {
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const engine::Rgba c = image.pixel(std::min(bx * 4 + x, image.width - 1),
                                                       std::min(by * 4 + y, image.height - 1));
                    const std::size_t at = std::size_t(y * 4 + x) * 4;
                    block[at] = c.r;
                    block[at + 1] = c.g;
                    block[at + 2] = c.b;
                    block[at + 3] = 255;
                }
            stb_compress_dxt_block(dest, block.data(), 0, STB_DXT_HIGHQUAL);
        }
    return out;
}

std::vector<std::uint8_t> compress(const engine::Image& image, Encoder encoder) {
    return encoder == Encoder::Game ? engine::compressBc1(image) : compressWithStb(image);
}

engine::Image decoded(const std::vector<std::uint8_t>& jpeg) {
    engine::DecodeResult result = engine::decodeImage(jpeg);
    return result.ok() ? std::move(*result.image) : engine::Image{};
}

/// The 24 starter liveries as the skin library reads them: each file's decoded picture.
const std::vector<engine::Image>& starterLiveries() {
    static const std::vector<engine::Image> pictures = [] {
        std::vector<engine::Image> out;
        for (std::size_t m = 0; m < sefer::coachModels().size(); ++m)
            for (const sefer::content::StarterCompany& company : sefer::content::starterCompanies())
                out.push_back(
                    decoded(engine::encodeJpeg(sefer::content::paintStarterLivery(company), 90).value()));
        return out;
    }();
    return pictures;
}

/// Liveries of the library's load benchmark: crops of one wide livery picture, JPEG at quality 90.
const std::vector<engine::Image>& largeLiveries() {
    constexpr int kSize = 1024, kCount = 8;
    static const std::vector<engine::Image> pictures = [] {
        const engine::Image base = engine::test::makeLiveryImage(kSize + kCount * 25, kSize);
        std::vector<engine::Image> out;
        for (int i = 0; i < kCount; ++i) {
            engine::Image crop = engine::Image::filled(kSize, kSize, {});
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    crop.setPixel(x, y, base.pixel(x + i * 25, y));
            out.push_back(decoded(engine::encodeJpeg(crop, 90).value()));
        }
        return out;
    }();
    return pictures;
}

void compressAll(benchmark::State& state, const std::vector<engine::Image>& pictures) {
    const auto encoder = Encoder(state.range(0));
    std::vector<std::vector<std::uint8_t>> blocks(pictures.size());
    for (auto _ : state)
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            blocks[i] = compress(pictures[i], encoder);
            benchmark::DoNotOptimize(blocks[i].data());
        }
    double sum = 0, lowest = 1e9, squaredError = 0, samples = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const engine::Image& source = pictures[i];
        const double psnr =
            engine::test::psnr(source, engine::decompressBc1(blocks[i], source.width, source.height));
        sum += psnr;
        lowest = std::min(lowest, psnr);
        const double n = double(source.width) * source.height * 3;
        squaredError += n * 255.0 * 255.0 / std::pow(10.0, psnr / 10.0);
        samples += n;
    }
    state.SetLabel(encoder == Encoder::Game ? "game encoder" : "stb_dxt high quality");
    state.counters["s_per_livery"] =
        benchmark::Counter(double(pictures.size()) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["psnr_mean_db"] = sum / double(pictures.size());
    state.counters["psnr_min_db"] = lowest;
    state.counters["psnr_all_db"] = 10.0 * std::log10(255.0 * 255.0 / (squaredError / samples));
}

void BM_Bc1StarterLiveries(benchmark::State& state) {
    compressAll(state, starterLiveries());
}
BENCHMARK(BM_Bc1StarterLiveries)
    ->Arg(int(Encoder::Game))
    ->Arg(int(Encoder::StbHighQuality))
    ->Unit(benchmark::kMillisecond);

void BM_Bc1Liveries1024(benchmark::State& state) {
    compressAll(state, largeLiveries());
}
BENCHMARK(BM_Bc1Liveries1024)
    ->Arg(int(Encoder::Game))
    ->Arg(int(Encoder::StbHighQuality))
    ->Unit(benchmark::kMillisecond);

} // namespace
