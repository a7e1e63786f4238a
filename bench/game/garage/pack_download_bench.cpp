// A pack list of 10 000 liveries downloaded through the real skin screen from a local HTTP server, with
// the process held to the usual limit of 1024 file descriptors: the wall time from the press until the
// last image is saved, and how many liveries were saved (all of them, or the run reports an error).
// Frames take no simulated time meanwhile, so the ten-second judgement never cuts the download short.

#include "app/game_session.h"
#include "platform/media/image.h"
#include "platform/media/jpeg_encoder.h"
#include "platform/net/http_client.h"
#include "platform/net/local_http_server.h"
#include "scenario/scenario_driver.h"
#include "state/scene_indices.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kLiveries = 10'000;
constexpr rlim_t kDescriptors = 1024;

/// The pack's liveries in the folder, not the starter companies' written there on the first start.
std::size_t savedIn(const fs::path& folder) {
    std::size_t count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        count += it->is_regular_file() && it->path().filename().string().starts_with("Travel-Firma") ? 1 : 0;
    return count;
}

void BM_PackDownload(benchmark::State& state) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(kDescriptors, limit.rlim_max);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        state.SkipWithError("could not set the descriptor limit");
        return;
    }
    engine::Image picture = engine::Image::filled(128, 64, {0, 160, 160, 255});
    const auto jpeg = engine::encodeJpeg(picture, 90);
    const std::string image(jpeg->begin(), jpeg->end());
    std::string list;
    engine::testing::LocalHttpServer server;
    server.routes().Get("/liste.txt", [&list](const httplib::Request&, httplib::Response& res) {
        res.set_content(list, "text/plain");
    });
    server.routes().Get(R"(/skin/(\d+)\.jpg)", [&image](const httplib::Request&, httplib::Response& res) {
        res.set_content(image, "image/jpeg");
    });
    if (!server.start()) {
        state.SkipWithError("no local port");
        return;
    }
    for (int i = 0; i < kLiveries; ++i)
        list += (i ? "*" : "") + ("Travel-Firma" + std::to_string(i)) + "*" +
                server.url("/skin/" + std::to_string(i) + ".jpg");

    std::size_t saved = 0;
    std::uint64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const engine::test::TempDir dataDir("sefer-pack-");
        {
            sefer::app::GameSession session(
                {.dataDir = dataDir.path(), .memoryPrefs = true, .echoLog = false});
            session.start();
            sefer::scenario::ScenarioDriver driver(session.engine());
            driver.open(sefer::scenes::SkinEkrani);
            driver.type("UrlAlani", server.url("/liste.txt"));
            auto& http = session.engine().get<engine::HttpClient>();
            const auto begin = std::chrono::steady_clock::now();
            const std::uint64_t firstFrame = session.engine().time().frameCount();
            driver.press("IndirButonu");
            do
                session.engine().step(0.0f);
            while (http.pending() > 0);
            frames = session.engine().time().frameCount() - firstFrame;
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            state.SetIterationTime(seconds);
        }
        saved = savedIn(dataDir / "Skins" / "Travel");
    }
    state.counters["liveries"] = double(kLiveries);
    state.counters["saved"] = double(saved);
    state.counters["fd_limit"] = double(kDescriptors);
    state.counters["frames"] = double(frames);
    state.counters["liveries_per_s"] = double(saved) / seconds;
    if (saved != std::size_t(kLiveries))
        state.SkipWithError("not every livery was saved");
}

} // namespace

BENCHMARK(BM_PackDownload)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
