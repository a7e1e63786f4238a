// The skin library's load, the hot path of the start scene: 200 liveries of 1024 × 1024 JPEG loaded by
// the library (read, decode, BC1; one worker per core the process may use, and on one
// thread), cold (an empty livery cache, filled on the way) and warm (every livery from the cache), against
// a plain single-threaded decode of the same files and a decode and compress; what a livery keeps
// resident; the peak memory of 40 liveries of 8192 × 8192, scaled down when loaded; and the JPEG encode
// of a downloaded livery at quality 75. Run under taskset to give it 1, 2, 4 or 8 cores.

#include "garage/skin_folder_loader.h"
#include "platform/core/cpu_cores.h"
#include "platform/core/log.h"
#include "platform/media/image_decoder.h"
#include "platform/media/jpeg_encoder.h"
#include "platform/media/test_images.h"
#include "platform/render/texture.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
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
    const fs::path& root() const { return m_root.path(); }
    const std::vector<fs::path>& files() const { return m_files; }

private:
    engine::test::TempDir m_root{"sefer-bench-"};
    std::vector<fs::path> m_files;
};

const LiveryFolder& liveries() {
    static const LiveryFolder folder;
    return folder;
}

/// A cache directory beside the liveries, emptied on request.
struct CacheFolder {
    fs::path path = liveries().root() / "cache";
    void clear() const {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

enum class Cache { None, Cold, Warm };

sefer::SkinLoadOptions loadOptions(unsigned threads, Cache cache, const CacheFolder& folder) {
    return {threads, cache == Cache::None ? fs::path() : folder.path, nullptr};
}

std::size_t residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return std::size_t(resident) * std::size_t(::sysconf(_SC_PAGESIZE));
}

void libraryLoad(benchmark::State& state, unsigned threads, Cache cache = Cache::None) {
    const LiveryFolder& folder = liveries();
    const CacheFolder cacheFolder;
    engine::Log log;
    log.setEcho(false);
    cacheFolder.clear();
    const sefer::SkinLoadOptions options = loadOptions(threads, cache, cacheFolder);
    if (cache == Cache::Warm)
        sefer::loadSkinFolders(folder.root().string(), log, options);
    for (auto _ : state) {
        if (cache == Cache::Cold) {
            state.PauseTiming();
            cacheFolder.clear();
            state.ResumeTiming();
        }
        sefer::SkinFolderContents contents = sefer::loadSkinFolders(folder.root().string(), log, options);
        std::size_t loaded = 0;
        for (const auto& list : contents.models)
            loaded += list.size();
        if (loaded != std::size_t(kLiveries) || contents.placeholders != 0 ||
            (cache == Cache::Warm) != (contents.cacheHits == std::size_t(kLiveries))) {
            state.SkipWithError("the library did not load every livery as it should");
            return;
        }
        benchmark::DoNotOptimize(contents);
    }
    state.counters["s_per_livery"] =
        benchmark::Counter(double(kLiveries) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = threads == 0 ? double(engine::usableCores()) : double(threads);
    cacheFolder.clear();
}

void BM_LibraryLoad_AllCores(benchmark::State& state) {
    libraryLoad(state, 0);
}
BENCHMARK(BM_LibraryLoad_AllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LibraryLoad_OneThread(benchmark::State& state) {
    libraryLoad(state, 1);
}
BENCHMARK(BM_LibraryLoad_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_LibraryLoad_Cold(benchmark::State& state) {
    libraryLoad(state, 0, Cache::Cold);
}
BENCHMARK(BM_LibraryLoad_Cold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LibraryLoad_Warm(benchmark::State& state) {
    libraryLoad(state, 0, Cache::Warm);
}
BENCHMARK(BM_LibraryLoad_Warm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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

// The cold load's yardstick: decode and compress every file on one thread, keeping nothing.
void BM_PlainDecodeAndCompress_OneThread(benchmark::State& state) {
    const LiveryFolder& folder = liveries();
    for (auto _ : state)
        for (const fs::path& file : folder.files()) {
            engine::DecodeResult decoded = engine::decodeImageFile(file);
            if (!decoded.ok())
                continue;
            auto texture = engine::Texture::fromImage(std::move(*decoded.image));
            texture->compress();
            benchmark::DoNotOptimize(texture);
        }
    state.counters["s_per_livery"] =
        benchmark::Counter(double(kLiveries) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainDecodeAndCompress_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// What the whole run keeps per livery: the texture's own bytes (BC1 against RGBA) and the growth of the
// process's resident memory while the loaded library is held.
void residentPerLivery(benchmark::State& state, Cache cache) {
    const LiveryFolder& folder = liveries();
    const CacheFolder cacheFolder;
    engine::Log log;
    log.setEcho(false);
    cacheFolder.clear();
    const sefer::SkinLoadOptions options = loadOptions(0, cache, cacheFolder);
    // The cache is filled by a child process, so that this one's heap holds nothing of that load.
    if (cache == Cache::Warm) {
        const pid_t child = ::fork();
        if (child == 0) {
            sefer::loadSkinFolders(folder.root().string(), log, options);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    double textureBytes = 0;
    double residentGrowth = 0;
    for (auto _ : state) {
        const std::size_t before = residentBytes();
        sefer::SkinFolderContents contents = sefer::loadSkinFolders(folder.root().string(), log, options);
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
    state.counters["resident_bytes_per_pixel"] = residentGrowth / kLiveries / (double(kSize) * kSize);
    cacheFolder.clear();
}

void BM_ResidentPerLivery(benchmark::State& state) {
    residentPerLivery(state, Cache::None);
}
BENCHMARK(BM_ResidentPerLivery)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ResidentPerLivery_Warm(benchmark::State& state) {
    residentPerLivery(state, Cache::Warm);
}
BENCHMARK(BM_ResidentPerLivery_Warm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

std::size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::size_t(std::stoull(line.substr(6))) * 1024;
    return 0;
}

// A pack of 40 liveries of 8192 × 8192 (the largest the decoder takes): the peak memory of loading it,
// each livery scaled down to the coaches' largest texture on the way. The peak is counted from a reset
// (clear_refs) after the files are made, so making them does not count.
void BM_PeakMemory_40LiveriesOf8192(benchmark::State& state) {
    constexpr int kBig = 8192;
    constexpr int kCount = 40;
    const engine::test::TempDir dir("sefer-bench-");
    const fs::path& root = dir.path();
    {
        const engine::Image tile = engine::test::makeLiveryImage(1024, 1024);
        engine::Image big = engine::Image::filled(kBig, kBig, {});
        for (int y = 0; y < kBig; ++y)
            for (int x = 0; x < kBig; ++x)
                big.setPixel(x, y, tile.pixel(x % 1024, y % 1024));
        const auto jpeg = engine::encodeJpeg(big, 85);
        for (int i = 0; i < kCount; ++i) {
            const fs::path file = root / "Skins/Serta" / ("Serta-Buyuk" + std::to_string(i) + ".jpg");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg->data()),
                       static_cast<std::streamsize>(jpeg->size()));
        }
    }
    engine::Log log;
    log.setEcho(false);
    double peak = 0, before = 0, textureBytes = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        before = double(residentBytes());
        sefer::SkinFolderContents contents =
            sefer::loadSkinFolders(root.string(), log, sefer::SkinLoadOptions{0, {}, nullptr});
        peak = double(peakResidentBytes());
        textureBytes = 0;
        for (const auto& t : contents.models[2])
            textureBytes += double(t->byteSize());
        benchmark::DoNotOptimize(contents);
    }
    state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
    state.counters["peak_growth_MiB"] = (peak - before) / (1024.0 * 1024.0);
    state.counters["texture_MiB"] = textureBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_PeakMemory_40LiveriesOf8192)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
