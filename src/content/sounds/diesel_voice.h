#pragma once
// The sound of a running (or turning) diesel, rendered from a firing-rate curve: shared by the engine
// start, idle and stop clips of ClipSynth. Pure computation, any thread.

#include <cstdint>
#include <vector>

namespace sefer::content {

/// What the crankshaft does over time, one entry per output sample.
struct DieselCurve {
    std::vector<double> firingHz;  ///< firing strokes per second (rpm / 60 × 3 for a six-cylinder)
    std::vector<float> combustion; ///< 0: compression strokes only (cranking, spinning down) … 1: firing
};

/// Renders the curve at `rate`. With `loop` the filters run circularly, so a curve that repeats a whole
/// number of firing cycles gives a loop without a seam.
std::vector<float> renderDiesel(const DieselCurve& curve, double rate, std::uint64_t seed, bool loop);

} // namespace sefer::content
