#pragma once
// The yardstick of the GL frame benchmarks: an empty frame of the same shape as the game's, in a window
// like theirs — the renderer clears the frame with no camera and no overlay, the window copies it onto
// its surface and swaps. Run first in a benchmark program (register it before the others), it keeps its
// frame rate so that the frames measured after it report theirs as a share of it ("of_empty").

#include "common/bench_window.h"
#include "common/cpu_clock.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace sefer::bench {

/// Frames per second of the last empty frame measured in this process; 0 before it.
inline double& emptyFrameRate() {
    static double fps = 0;
    return fps;
}

inline void emptyFrame(benchmark::State& state) {
    BenchWindow opened;
    if (!opened.opened.window) {
        state.SkipWithError(opened.opened.error.c_str());
        return;
    }
    engine::Window& window = *opened.opened.window;
    engine::Engine e;
    e.log().setEcho(false);
    auto gl = engine::Renderer::createGl(e.log(), window);
    if (!gl) {
        state.SkipWithError("no GL renderer");
        return;
    }
    e.provide(std::move(gl));
    for (int i = 0; i < 30; ++i) {
        window.beginFrame();
        e.step(1.0f / 60.0f);
        window.endFrame();
    }
    const double processBegin = processCpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window.beginFrame();
        e.step(1.0f / 60.0f);
        window.endFrame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double frames = double(state.iterations());
    emptyFrameRate() = frames / seconds;
    state.counters["fps"] = frames / seconds;
    state.counters["proc_cpu_ms"] = (processCpuSeconds() - processBegin) * 1000.0 / frames;
}

/// The frame rate `fps` as a share of the empty frame's (0 when none was measured).
inline double ofEmptyFrame(double fps) {
    return emptyFrameRate() > 0 ? fps / emptyFrameRate() : 0;
}

} // namespace sefer::bench
