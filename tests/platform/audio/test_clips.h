#pragma once
// Clips and WAVE bytes made in the tests: a sine tone of a given length, and a writer for RIFF files
// whose header fields a test can get wrong on purpose.

#include "platform/audio/audio_clip.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace engine::test {

inline AudioClipPtr toneClip(double seconds, double hz = 440.0, int rate = 8000, float level = 0.5f) {
    std::vector<float> samples(std::size_t(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = level * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    return std::make_shared<const AudioClip>("tone", std::move(samples), 1, rate);
}

/// The same tone in both channels, the left one louder.
inline AudioClipPtr stereoToneClip(double seconds, double hz = 440.0, int rate = 8000) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < std::size_t(std::lround(seconds * rate)); ++i) {
        const float s = float(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
        samples.push_back(0.5f * s);
        samples.push_back(0.25f * s);
    }
    return std::make_shared<const AudioClip>("stereo tone", std::move(samples), 2, rate);
}

/// Fields of a "fmt " chunk, valid 16-bit mono PCM unless a test changes them.
struct WavFormat {
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    bool extensible = false; ///< write WAVE_FORMAT_EXTENSIBLE with `encoding` as the sub-format
};

class WavWriter {
public:
    explicit WavWriter(WavFormat format = {}) : m_format(format) {}

    WavWriter& chunk(const std::string& tag, const std::vector<std::uint8_t>& body) {
        m_chunks.insert(m_chunks.end(), tag.begin(), tag.end());
        put32(m_chunks, std::uint32_t(body.size()));
        m_chunks.insert(m_chunks.end(), body.begin(), body.end());
        if (body.size() % 2 == 1)
            m_chunks.push_back(0);
        return *this;
    }
    WavWriter& format() {
        std::vector<std::uint8_t> body;
        const std::uint16_t align = std::uint16_t(m_format.channels * m_format.bits / 8);
        put16(body, m_format.extensible ? 0xFFFE : m_format.encoding);
        put16(body, m_format.channels);
        put32(body, m_format.rate);
        put32(body, m_format.rate * align);
        put16(body, align);
        put16(body, m_format.bits);
        if (m_format.extensible) {
            put16(body, 22);
            put16(body, m_format.bits);
            put32(body, m_format.channels == 2 ? 3u : 4u);
            put16(body, m_format.encoding);
            // The rest of the KSDATAFORMAT GUID.
            for (std::uint8_t b :
                 {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
                body.push_back(b);
        }
        return chunk("fmt ", body);
    }
    WavWriter& samples(const std::vector<std::int16_t>& pcm) {
        std::vector<std::uint8_t> body;
        for (std::int16_t s : pcm)
            put16(body, std::uint16_t(s));
        return chunk("data", body);
    }
    /// A data chunk whose size field claims `claimed` bytes, as streaming writers leave it.
    WavWriter& samplesClaiming(const std::vector<std::int16_t>& pcm, std::uint32_t claimed) {
        m_chunks.insert(m_chunks.end(), {'d', 'a', 't', 'a'});
        put32(m_chunks, claimed);
        for (std::int16_t s : pcm)
            put16(m_chunks, std::uint16_t(s));
        return *this;
    }

    std::vector<std::byte> bytes() const {
        std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
        put32(out, std::uint32_t(4 + m_chunks.size()));
        out.insert(out.end(), {'W', 'A', 'V', 'E'});
        out.insert(out.end(), m_chunks.begin(), m_chunks.end());
        std::vector<std::byte> result(out.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            result[i] = std::byte(out[i]);
        return result;
    }

private:
    static void put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
        v.push_back(std::uint8_t(x & 0xFF));
        v.push_back(std::uint8_t(x >> 8));
    }
    static void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
        put16(v, std::uint16_t(x & 0xFFFF));
        put16(v, std::uint16_t(x >> 16));
    }

    WavFormat m_format;
    std::vector<std::uint8_t> m_chunks;
};

} // namespace engine::test
