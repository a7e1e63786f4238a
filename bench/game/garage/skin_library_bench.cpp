// The skin library's load, the hot path of the start scene: 200 liveries of 1024 × 1024 JPEG loaded by
// the library (read, decode, BC1 in high quality; one worker per core, and on one thread) against a plain
// single-threaded decode of the same files; what a livery keeps resident; and the JPEG encode of a
// downloaded livery at quality 75.

#include "garage/skin_folder_loader.h"
#include "platform/core/log.h"
#include "platform/media/image_decoder.h"
#include "platform/media/jpeg_encoder.h"
#include "platform/media/test_images.h"
#include "platform/render/texture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLiveries = 200;
constexpr int kSize = 1024;
constexpr const char* kModels[] = {"Fortliner", "Travel", "Serta", "Starcity"};

/// A data directory holding the 200 liveries, spread over the four model folders; removed at exit.
class LiveryFolder {
public:
    LiveryFolder() {
        std::string pattern = (fs::temp_directory_path() / "seferbenchXXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        const engine::Image base = engine::test::makeLiveryImage(kSize + kLiveries, kSize);
        for (int i = 0; i < kLiveries; ++i) {
            // Each livery is a different crop, so no two files decode alike.
            engine::Image image = engine::Image::filled(kSize, kSize, {});
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    image.setPixel(x, y, base.pixel(x + i, y));
            const auto jpeg = engine::encodeJpeg(image, 90);
            const std::string model = kModels[i % 4];
            const fs::path file = m_root / "Skins" / model / (model + "-Firma" + std::to_string(i) + ".jpg");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg->data()),
                       static_cast<std::streamsize>(jpeg->size()));
            m_files.push_back(file);
        }
    }
    ~LiveryFolder() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    const fs::path& root() const { return m_root; }
    const std::vector<fs::path>& files() const { return m_files; }

private:
    fs::path m_root;
    std::vector<fs::path> m_files;
};

const LiveryFolder& liveries() {
    static const LiveryFolder folder;
    return folder;
}

std::size_t residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return std::size_t(resident) * std::size_t(::sysconf(_SC_PAGESIZE));
}

void libraryLoad(benchmark::State& state, unsigned threads) {
    const LiveryFolder& folder = liveries();
    engine::Log log;
    log.setEcho(false);
    for (auto _ : state) {
        sefer::SkinFolderContents contents = sefer::loadSkinFolders(folder.root().string(), log, threads);
        std::size_t loaded = 0;
        for (const auto& list : contents.models)
            loaded += list.size();
        if (loaded != std::size_t(kLiveries) || contents.placeholders != 0) {
            state.SkipWithError("the library did not load every livery");
            return;
        }
        benchmark::DoNotOptimize(contents);
    }
    state.counters["s_per_livery"] =
        benchmark::Counter(double(kLiveries) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = threads == 0 ? double(std::thread::hardware_concurrency()) : double(threads);
}

void BM_LibraryLoad_AllCores(benchmark::State& state) {
    libraryLoad(state, 0);
}
BENCHMARK(BM_LibraryLoad_AllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LibraryLoad_OneThread(benchmark::State& state) {
    libraryLoad(state, 1);
}
BENCHMARK(BM_LibraryLoad_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The yardstick: read and decode every file on one thread, keeping nothing.
void BM_PlainDecode_OneThread(benchmark::State& state) {
    const LiveryFolder& folder = liveries();
    for (auto _ : state)
        for (const fs::path& file : folder.files()) {
            engine::DecodeResult decoded = engine::decodeImageFile(file);
            benchmark::DoNotOptimize(decoded);
        }
    state.counters["s_per_livery"] =
        benchmark::Counter(double(kLiveries) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainDecode_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// What the whole run keeps per livery: the texture's own bytes (BC1 against RGBA) and the growth of the
// process's resident memory while the loaded library is held.
void BM_ResidentPerLivery(benchmark::State& state) {
    const LiveryFolder& folder = liveries();
    engine::Log log;
    log.setEcho(false);
    double textureBytes = 0;
    double residentGrowth = 0;
    for (auto _ : state) {
        const std::size_t before = residentBytes();
        sefer::SkinFolderContents contents = sefer::loadSkinFolders(folder.root().string(), log, 0);
        residentGrowth = double(residentBytes()) - double(before);
        textureBytes = 0;
        for (const auto& list : contents.models)
            for (const auto& texture : list)
                textureBytes += double(texture->byteSize());
        benchmark::DoNotOptimize(contents);
    }
    state.counters["texture_bytes_per_livery"] = textureBytes / kLiveries;
    state.counters["rgba_bytes_per_livery"] = double(kSize) * kSize * 4;
    state.counters["resident_growth_per_livery"] = residentGrowth / kLiveries;
}
BENCHMARK(BM_ResidentPerLivery)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// What the pack download does with every image before it writes the file.
void BM_EncodeJpeg_Quality75(benchmark::State& state) {
    const auto texture = engine::Texture::fromImage(engine::test::makeLiveryImage(kSize, kSize));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto jpeg = engine::encodeJpeg(texture->pixels(), 75);
        bytes = jpeg ? jpeg->size() : 0;
        benchmark::DoNotOptimize(jpeg);
    }
    state.counters["jpeg_bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeJpeg_Quality75)->Unit(benchmark::kMillisecond);

} // namespace
