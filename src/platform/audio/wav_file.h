#pragma once
// Reading clips from RIFF/WAVE data: 16-bit PCM, mono or stereo, any rate up to AudioClip::kMaxSampleRate.
// Other encodings are refused with a reason rather than guessed at. Runs on any thread.

#include "platform/audio/audio_clip.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

class Log;

/// Files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxWavFileBytes = std::uintmax_t{128} << 20;

/// Decodes WAVE bytes already in memory; never logs.
ClipResult decodeWav(std::span<const std::byte> bytes, std::string name);

/// Reads and decodes a file; a failure is also logged under "AUDIO" with the path and the reason. The
/// clip is named after the file's stem.
ClipResult loadWavFile(const std::filesystem::path& path, Log& log);

} // namespace engine
