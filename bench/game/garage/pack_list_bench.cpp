// Reading and judging a skin pack list on the main thread, the work between the list's arrival and the
// first image request: the size check, the parse into the name table, and every entry's name check and
// fetched address. Lists of 10³ to 10⁶ entries: time, and the peak of heap bytes live during the work
// (counted by this program's own operator new), both of which must grow linearly. The game refuses lists
// of more than PackLimits::maxEntries; "bounded" shows what that refusal costs, "unbounded" the parse
// itself with the bound lifted.

#include "garage/pack_list.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void noteAllocated(void* block) {
    const std::size_t now = g_live += malloc_usable_size(block);
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

void* operator new(std::size_t bytes) {
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block)
        throw std::bad_alloc();
    noteAllocated(block);
    return block;
}
void operator delete(void* block) noexcept {
    if (block)
        g_live -= malloc_usable_size(block);
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

/// A list of `entries` distinct names, each with an address as a real pack has.
std::string packList(std::size_t entries) {
    std::string text;
    text.reserve(entries * 64);
    for (std::size_t i = 0; i < entries; ++i) {
        if (i > 0)
            text += '*';
        const std::string n = std::to_string(i);
        text += "Travel-Firma" + n + "*http://127.0.0.1:8080/skinler/firma" + n + ".jpg";
    }
    return text;
}

void judge(benchmark::State& state, std::size_t maxEntries) {
    const auto entries = static_cast<std::size_t>(state.range(0));
    const std::string text = packList(entries);
    std::size_t peakBytes = 0;
    std::size_t accepted = 0;
    for (auto _ : state) {
        const std::size_t before = g_live.load();
        g_peak.store(before);
        {
            sefer::SkinTable table;
            if (!sefer::packListSizeProblem(text, table.size(), maxEntries) &&
                !sefer::readPackList(text, table)) {
                for (const auto& [name, address] : table.entries()) {
                    benchmark::DoNotOptimize(sefer::packNameProblem(name));
                    benchmark::DoNotOptimize(sefer::packAddress(address));
                }
            }
            accepted = table.size();
        }
        peakBytes = std::max(peakBytes, g_peak.load() - before);
    }
    state.counters["entries"] = double(entries);
    state.counters["accepted"] = double(accepted);
    state.counters["list_MiB"] = double(text.size()) / double(1 << 20);
    state.counters["peak_heap_MiB"] = double(peakBytes) / double(1 << 20);
    state.counters["ns_per_entry"] = benchmark::Counter(
        double(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PackListUnbounded(benchmark::State& state) {
    judge(state, std::size_t(-1));
}
void BM_PackListBounded(benchmark::State& state) {
    judge(state, sefer::PackLimits{}.maxEntries);
}

} // namespace

BENCHMARK(BM_PackListUnbounded)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackListBounded)->Arg(10'000)->Arg(200'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
