#include "content/sounds/diesel_voice.h"

#include "platform/audio/synth_dsp.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace sefer::content {

using namespace engine::synth;

namespace {

template <class Filter> void runFilter(std::vector<float>& samples, Filter filter, bool loop) {
    if (loop)
        filterLoop(samples, filter);
    else
        filterOnce(samples, filter);
}

} // namespace

std::vector<float> renderDiesel(const DieselCurve& curve, double rate, std::uint64_t seed, bool loop) {
    assert(curve.firingHz.size() == curve.combustion.size());
    const std::size_t n = curve.firingHz.size();
    Noise noise(seed);
    // Six cylinders never fire quite alike; the uneven strokes give the engine its lope.
    std::array<float, 6> cylinderGain{};
    for (float& g : cylinderGain)
        g = 1.0f + 0.15f * noise.next();

    std::vector<float> strikes(n, 0.0f);
    std::vector<float> breath(n);
    std::vector<float> clatter(n);
    std::vector<float> hum(n);
    // Half-way between two strokes at the first sample, so a loop point never lands on a stroke's sharp
    // onset. The quarter-sample offset keeps every stroke off a sample boundary, where rounding could move
    // it by one sample from one loop pass to the next.
    double phase = curve.firingHz.empty() ? 0.0 : 0.5 + 0.25 * curve.firingHz[0] / rate;
    double cycles = phase;
    // Envelopes of the breath and the clatter after each stroke, decaying by a constant factor a sample.
    const float breathDecay = float(std::exp(-40.0 / rate));
    const float clatterDecay = float(std::exp(-260.0 / rate));
    float breathEnvelope = 1;
    float clatterEnvelope = 1;
    int cylinder = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double step = curve.firingHz[i] / rate;
        const float burn = curve.combustion[i];
        phase += step;
        cycles += step;
        if (phase >= 1.0) {
            phase -= 1.0;
            cylinder = (cylinder + 1) % 6;
            strikes[i] = cylinderGain[std::size_t(cylinder)] * (0.25f + 0.75f * burn);
            breathEnvelope = 1;
            clatterEnvelope = 1;
        } else {
            breathEnvelope *= breathDecay;
            clatterEnvelope *= clatterDecay;
        }
        const float speed = float(std::min(1.0, curve.firingHz[i] / 20.0));
        breath[i] = noise.next() * breathEnvelope * (0.3f + 0.7f * burn) * speed;
        clatter[i] = noise.next() * clatterEnvelope * burn;
        hum[i] = float((0.22 * std::sin(kTwoPi * cycles) + 0.09 * std::sin(2.0 * kTwoPi * cycles + 1.0) +
                        0.05 * std::sin(3.0 * kTwoPi * cycles + 2.0))) *
                 (0.35f + 0.65f * burn) * speed;
    }

    std::vector<float> block = strikes;
    std::vector<float> thump = strikes;
    std::vector<float> ring = strikes;
    runFilter(block, Resonator(115.0, 32.0, rate), loop);
    runFilter(thump, Resonator(52.0, 16.0, rate), loop);
    runFilter(ring, Resonator(230.0, 60.0, rate), loop);
    runFilter(breath, Biquad::lowpass(420.0, 0.7, rate), loop);
    runFilter(clatter, Biquad::bandpass(2600.0, 2.5, rate), loop);

    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = 1.0f * block[i] + 1.2f * thump[i] + 0.3f * ring[i] + 0.9f * breath[i] + 0.25f * clatter[i] +
                 hum[i];
    return out;
}

} // namespace sefer::content
