#pragma once
// A sound held in memory: interleaved mono or stereo samples in -1 … 1 at a sample rate. Immutable once
// made and shared (AudioClipPtr) by every source that plays it; the OpenAL backend uploads it on first use.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A clip, or the reason why none could be made from the data given.
struct ClipResult {
    AudioClipPtr clip;
    std::string error; ///< empty on success
    explicit operator bool() const { return clip != nullptr; }
};

class AudioClip {
public:
    static constexpr int kMaxSampleRate = 384000;

    /// Samples made by code that knows them to be valid (1 or 2 channels, a whole number of frames,
    /// finite values, a sample rate in 1 … kMaxSampleRate); asserts otherwise.
    AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate);

    /// Checked versions for samples from elsewhere: the error names what is wrong.
    static ClipResult fromSamples(std::string name, std::vector<float> interleaved, int channels,
                                  int sampleRate);
    static ClipResult fromPcm16(std::string name, std::span<const std::int16_t> interleaved, int channels,
                                int sampleRate);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    std::size_t frameCount() const { return m_samples.size() / std::size_t(m_channels); }
    /// Seconds of sound.
    double length() const { return double(frameCount()) / double(m_sampleRate); }
    std::span<const float> samples() const { return m_samples; }
    float sample(std::size_t frame, int channel = 0) const {
        return m_samples[frame * std::size_t(m_channels) + std::size_t(channel)];
    }
    /// Largest absolute sample value.
    float peak() const;

private:
    /// The reason these parameters cannot make a clip, or empty when they can.
    static std::string invalidReason(std::span<const float> interleaved, int channels, int sampleRate);

    std::string m_name;
    std::vector<float> m_samples;
    int m_channels;
    int m_sampleRate;
};

} // namespace engine
