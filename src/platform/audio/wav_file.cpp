/*
 * Turns RIFF/WAVE bytes into an AudioClip, or into a ClipResult that carries a reason. loadWavFile
 * checks the size, reads the whole file into memory and passes it to decodeWav, which walks the
 * chunks, notes the format and the span of sample data, validates the format and only then
 * converts samples. The read helpers do no bounds checks, so each caller must prove the bytes
 * exist first. No state is shared between calls.
 */
#include "platform/audio/wav_file.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, low byte first, so the result doesn't depend on the host's byte
// order or on alignment: 0x44 0xAC gives 0xAC44, which is 44100.
std::uint16_t readU16(std::span<const std::byte> b, std::size_t at) {
    return std::uint16_t(std::to_integer<unsigned>(b[at]) | (std::to_integer<unsigned>(b[at + 1]) << 8));
}

std::uint32_t readU32(std::span<const std::byte> b, std::size_t at) {
    return std::uint32_t(readU16(b, at)) | (std::uint32_t(readU16(b, at + 2)) << 16);
}

// The array type admits only four-character literals plus their terminator, so trailing spaces
// count, as in "fmt ". The caller guarantees four readable bytes at `at`.
bool hasTag(std::span<const std::byte> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::to_integer<char>(b[at + i]) != tag[i])
            return false;
    return true;
}

// The fields kept from the format chunk; the byte rate at offset 8 is skipped, hence the jump from
// body + 4 to body + 12 where this is filled.
struct Format {
    std::uint16_t encoding;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
};

std::string encodingName(std::uint16_t code) {
    switch (code) {
    case 2:
        return "ADPCM";
    case 3:
        return "32-bit float";
    case 6:
        return "A-law";
    case 7:
        return "µ-law";
    case 0x55:
        return "MP3";
    default:
        return "encoding " + std::to_string(code);
    }
}

ClipResult failure(std::string reason) {
    return {nullptr, std::move(reason)};
}

} // namespace

ClipResult decodeWav(std::span<const std::byte> bytes, std::string name) {
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE"))
        return failure("not a RIFF/WAVE file");

    std::optional<Format> format;
    std::optional<std::span<const std::byte>> data;
    // Chunks follow one another, each padded to an even size; unknown ones (LIST, fact, cue …) are skipped.
    std::size_t at = 12;
    // Needs a full 8-byte chunk header to go on, and stops once both chunks are found, in either
    // order.
    while (at + 8 <= bytes.size() && !(format && data)) {
        // Held in 64 bits so that adding the padding byte to a size of 0xFFFFFFFF can't wrap to 0.
        const std::uint64_t size = readU32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::uint64_t available = bytes.size() - body;
        if (hasTag(bytes, at, "fmt ")) {
            if (size < 16 || size > available)
                return failure("the format chunk is damaged");
            format = Format{readU16(bytes, body), readU16(bytes, body + 2), readU32(bytes, body + 4),
                            readU16(bytes, body + 12), readU16(bytes, body + 14)};
            if (format->encoding == kFormatExtensible) {
                // The real encoding is the first two bytes of the sub-format GUID.
                if (size < 40)
                    return failure("the extensible format chunk is too short");
                format->encoding = readU16(bytes, body + 24);
            }
        } else if (hasTag(bytes, at, "data")) {
            // Writers that stream leave the size unset or too large: keep what the file holds.
            data = bytes.subspan(body, std::size_t(std::min(size, available)));
        }
        // An odd size of 5 moves on by 6. Capping at what is left keeps `at` within the buffer, so
        // a chunk with an oversized length ends the walk.
        at = body + std::size_t(std::min(size + (size & 1u), available));
    }
    if (!format)
        return failure("no format chunk");
    if (format->encoding != kFormatPcm)
        return failure(encodingName(format->encoding) + " is not supported; only 16-bit PCM is");
    if (format->bitsPerSample != 16)
        return failure(std::to_string(format->bitsPerSample) + "-bit PCM is not supported; only 16-bit is");
    if (format->channels != 1 && format->channels != 2)
        return failure(std::to_string(format->channels) +
                       " channels are not supported; only mono and stereo");
    if (format->sampleRate == 0 || format->sampleRate > std::uint32_t(AudioClip::kMaxSampleRate))
        return failure("sample rate " + std::to_string(format->sampleRate) + " Hz is out of range");
    // Together with the channel check this makes a frame exactly 2 or 4 bytes, so the division
    // below never sees zero.
    if (format->blockAlign != format->channels * 2)
        return failure("the block alignment does not match 16-bit samples");
    if (!data)
        return failure("no data chunk");

    const std::size_t frameBytes = format->blockAlign;
    // Whole frames only: 10 bytes of stereo data give 2 frames, or 4 samples, and the last 2 bytes
    // are dropped.
    const std::size_t frames = data->size() / frameBytes;
    std::vector<std::int16_t> samples(frames * format->channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(readU16(*data, i * 2));
    return AudioClip::fromPcm16(std::move(name), samples, format->channels, int(format->sampleRate));
}

ClipResult loadWavFile(const std::filesystem::path& path, Log& log) {
    // Logs the reason and returns it, so that every failure in this function reaches both the log
    // and the caller.
    auto fail = [&](std::string reason) {
        log.error("AUDIO", "cannot load sound '" + path.string() + "': " + reason);
        return failure(std::move(reason));
    };
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return fail(ec.message());
    // Must come before the buffer is allocated, since the buffer takes its length from this size.
    if (size > kMaxWavFileBytes)
        return fail("the file is larger than " + std::to_string(kMaxWavFileBytes >> 20) + " MiB");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::byte> bytes(size);
    // Also catches a file that didn't open or that shrank since its size was taken: fewer than
    // `size` bytes makes the read fail.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        return fail("the file could not be read");
    ClipResult result = decodeWav(bytes, path.stem().string());
    if (!result)
        return fail(result.error);
    return result;
}

} // namespace engine
