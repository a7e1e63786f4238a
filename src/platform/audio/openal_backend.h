#pragma once
// Opening OpenAL Soft as the audio backend. The backend itself lives in the .cpp so that no OpenAL
// header reaches the rest of the game. Called by AudioDevice on the main thread.

#include "platform/audio/audio_backend.h"

#include <memory>
#include <string>

namespace engine {

class Log;

struct OpenAlOpenResult {
    std::unique_ptr<AudioBackend> backend; ///< null when no device could be opened
    std::string error;                     ///< why, when it is null
};

/// Opens `deviceName` (empty: the system's default output) and a context on it. `log` must outlive the
/// backend, which reports OpenAL errors there under "AUDIO".
OpenAlOpenResult openOpenAl(const std::string& deviceName, Log& log);

} // namespace engine
