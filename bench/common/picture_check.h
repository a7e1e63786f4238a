#pragma once
// Holds a benchmark's frame against the same frame drawn by another build of the game: with
// SEFER_BENCH_PICTURES=DIR the first build's run writes DIR/NAME.png, and a later build's run compares its
// frame with that file and reports how many pixels moved, so a faster renderer shows it still draws the
// same picture. Without the variable nothing is written or read.

#include "platform/media/image_decoder.h"
#include "platform/render/png_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace sefer::bench {

/// Channel differences above this count as a moved pixel, as in the game's render tests.
inline constexpr int kPictureTolerance = 8;

inline void checkPicture(benchmark::State& state, const std::string& name, const engine::Image& frame) {
    const char* dir = std::getenv("SEFER_BENCH_PICTURES");
    if (!dir || !*dir)
        return;
    const std::filesystem::path path = std::filesystem::path(dir) / (name + ".png");
    if (!std::filesystem::exists(path)) {
        engine::writePngFile(path, frame);
        return;
    }
    const engine::DecodeResult earlier = engine::decodeImageFile(path);
    if (!earlier.ok() || earlier.image->width != frame.width || earlier.image->height != frame.height) {
        state.counters["picture_off"] = 1;
        return;
    }
    const auto& a = earlier.image->rgba;
    const auto& b = frame.rgba;
    int largest = 0;
    double off = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        largest = std::max(largest, worst);
        off += worst > kPictureTolerance ? 1 : 0;
    }
    state.counters["picture_off"] = double(off) / (double(a.size()) / 4); ///< share of the pixels that moved
    state.counters["picture_max"] = largest;
}

} // namespace sefer::bench
