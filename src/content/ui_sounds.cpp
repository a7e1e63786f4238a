/*
 * Computes the tap sample by sample, with no sound file to load.
 */
#include "content/ui_sounds.h"

#include <cmath>

namespace sefer::content {

engine::AudioClipPtr makeTapClip() {
    constexpr int kRate = 44100;
    // 44100 * 45 / 1000 is 1984.5, cut to 1984 frames by the integer division.
    constexpr int kFrames = kRate * 45 / 1000;
    constexpr float kTwoPi = 6.2831853f;
    std::vector<float> samples(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float t = float(i) / kRate;
        const float attack = std::min(1.0f, t / 0.002f);
        // Ends at silence, so the tap never clicks when it stops.
        const float fall = std::exp(-t * 90.0f) * (1.0f - float(i) / kFrames);
        // The weights 0.7 and 0.3 add up to 1, so no sample exceeds 0.3.
        samples[std::size_t(i)] =
            0.3f * attack * fall *
            (0.7f * std::sin(kTwoPi * 1760.0f * t) + 0.3f * std::sin(kTwoPi * 880.0f * t));
    }
    return std::make_shared<const engine::AudioClip>("ArayuzTik", std::move(samples), 1, kRate);
}

} // namespace sefer::content
