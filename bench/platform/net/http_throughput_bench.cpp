// Throughput of the HTTP client against a local server: 200 GETs of 100 KiB each, a fixed number in
// flight, polled as a frame loop with no frame pacing would poll. Reports requests per second.

#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "platform/net/local_http_server.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kRequestsPerRound = 200;
constexpr std::size_t kBodyBytes = 100 * 1024;

void httpThroughput(benchmark::State& state) {
    const auto inFlight = static_cast<std::size_t>(state.range(0));
    const std::string body(kBodyBytes, 'k');
    engine::testing::LocalHttpServer server;
    server.routes().Get("/skin.jpg", [&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "image/jpeg");
    });
    if (!server.start()) {
        state.SkipWithError("no local port");
        return;
    }
    const std::string url = server.url("/skin.jpg");
    engine::Log log;
    log.setEcho(false);
    engine::HttpClient client(log);

    std::size_t failures = 0;
    for (auto _ : state) {
        int started = 0;
        int finished = 0;
        std::deque<std::shared_ptr<engine::HttpRequest>> running;
        while (finished < kRequestsPerRound) {
            while (running.size() < inFlight && started < kRequestsPerRound) {
                running.push_back(client.get(url));
                ++started;
            }
            client.poll();
            for (auto it = running.begin(); it != running.end();) {
                if ((*it)->isDone()) {
                    failures += (*it)->succeeded() && (*it)->body().size() == kBodyBytes ? 0 : 1;
                    it = running.erase(it);
                    ++finished;
                } else {
                    ++it;
                }
            }
            std::this_thread::sleep_for(100us);
        }
    }
    if (failures > 0) {
        state.SkipWithError("some requests failed");
    }
    state.SetItemsProcessed(state.iterations() * kRequestsPerRound);
    state.SetBytesProcessed(state.iterations() * kRequestsPerRound * static_cast<std::int64_t>(kBodyBytes));
    state.counters["requests_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kRequestsPerRound), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(httpThroughput)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
