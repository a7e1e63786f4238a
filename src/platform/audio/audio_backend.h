#pragma once
// What the audio device needs from whatever makes the sound: voices started, changed and stopped. Owned
// and called only by AudioDevice, on the main thread; OpenAL Soft and silent implementations.

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_mix.h"

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Shown in the log and in diagnostics: "silent", "OpenAL Soft, device 'No Output'".
    virtual std::string name() const = 0;
    /// Starts `clip` `offset` seconds in. False when the backend has no voice left; that sound is then
    /// not heard, and later calls for `id` are ignored.
    virtual bool start(VoiceId id, const AudioClipPtr& clip, double offset, const VoiceMix& mix) = 0;
    virtual void update(VoiceId id, const VoiceMix& mix) = 0;
    /// Ends the voice and forgets `id`; unknown ids are ignored.
    virtual void stop(VoiceId id) = 0;
    /// The backend is sounding this voice right now.
    virtual bool audible(VoiceId id) const = 0;
    /// After the frame's voice changes: release what no voice needs any more, report errors.
    virtual void endFrame() {}
};

} // namespace engine
