// Throughput of the HTTP client against a local server: 200 GETs of 100 KiB each, a fixed number in
// flight, polled every 0.1 ms (what the client can do) or once per 60 Hz frame (what a routine sees).
// Reports requests per second. Arguments: requests in flight, microseconds between polls.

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

constexpr int kRequestsPerRound = 200;
constexpr std::size_t kBodyBytes = std::size_t{100} << 10;

void httpThroughput(benchmark::State& state) {
    const auto inFlight = static_cast<std::size_t>(state.range(0));
    const std::chrono::microseconds pollInterval(state.range(1));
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
        // One pass is one frame: hand over what finished, then start the next requests in the same frame,
        // as a routine resumed by its finished request would.
        while (finished < kRequestsPerRound) {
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
            while (running.size() < inFlight && started < kRequestsPerRound) {
                running.push_back(client.get(url));
                ++started;
            }
            std::this_thread::sleep_for(pollInterval);
        }
    }
    if (failures > 0) {
        state.SkipWithError("some requests failed");
    }
    state.SetBytesProcessed(state.iterations() * kRequestsPerRound * static_cast<std::int64_t>(kBodyBytes));
    state.counters["requests_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kRequestsPerRound), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(httpThroughput)
    ->Args({8, 100})
    ->Args({1, 100})
    ->Args({8, 16'667})
    ->ArgNames({"in_flight", "poll_us"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
