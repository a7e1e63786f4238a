/*
 * Builds clips from float or 16-bit samples. All the routes share one validity check: fromPcm16
 * converts and hands over to fromSamples, which reports a bad input as text, while the constructor
 * merely asserts.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(interleaved)), m_channels(channels),
      m_sampleRate(sampleRate) {
    // Checks the member, since the parameter has already been moved from. With NDEBUG defined the
    // assert vanishes, so unchecked data belongs in fromSamples.
    assert(invalidReason(m_samples, channels, sampleRate).empty());
}

std::string AudioClip::invalidReason(std::span<const float> interleaved, int channels, int sampleRate) {
    if (channels != 1 && channels != 2)
        return "only mono and stereo are supported, not " + std::to_string(channels) + " channels";
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate)
        return "sample rate " + std::to_string(sampleRate) + " Hz is outside 1 … " +
               std::to_string(kMaxSampleRate);
    // The channel check above has to come first: it rules out a zero divisor. Five samples in
    // stereo fail here; no samples at all pass and make a clip of zero frames.
    if (interleaved.size() % std::size_t(channels) != 0)
        return "the sample count is not a whole number of frames";
    for (float s : interleaved)
        if (!std::isfinite(s))
            return "the samples contain a value that is not finite";
    return {};
}

ClipResult AudioClip::fromSamples(std::string name, std::vector<float> interleaved, int channels,
                                  int sampleRate) {
    // Validation only views the samples, so they can still be moved into the clip afterwards
    // without a copy.
    std::string reason = invalidReason(interleaved, channels, sampleRate);
    if (!reason.empty())
        return {nullptr, std::move(reason)};
    return {std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels, sampleRate),
            {}};
}

ClipResult AudioClip::fromPcm16(std::string name, std::span<const std::int16_t> interleaved, int channels,
                                int sampleRate) {
    std::vector<float> samples;
    samples.reserve(interleaved.size());
    // 32768 maps the full 16-bit range onto -1 … just under 1, the usual convention.
    for (std::int16_t s : interleaved)
        samples.push_back(float(s) / 32768.0f);
    return fromSamples(std::move(name), std::move(samples), channels, sampleRate);
}

// Gives 0 for an empty clip and may exceed 1, as validation asks only for finite values, not for a
// range.
float AudioClip::peak() const {
    float p = 0;
    for (float s : m_samples)
        p = std::max(p, std::abs(s));
    return p;
}

} // namespace engine
