#pragma once
// The engine's sound output service: OpenAL Soft, or the silent backend when no device opens (never
// fatal). At each frame's end it hands the sources' voices to the backend, placed from the AudioListener.

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_group.h"
#include "platform/audio/voice_mix.h"
#include "platform/core/engine_service.h"
#include "platform/core/ref.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

enum class AudioOutput {
    Automatic, ///< OpenAL Soft if a device opens, else silent
    Silent,    ///< never touch a sound device (tests, headless runs)
};

struct AudioDeviceSettings {
    AudioOutput output = AudioOutput::Automatic;
    std::string deviceName; ///< OpenAL device to open; empty: the system's default
};

class AudioDevice : public EngineService {
public:
    explicit AudioDevice(Engine& engine, const AudioDeviceSettings& settings = {});
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool silent() const { return m_silent; }
    std::string backendName() const { return m_backend->name(); }

    /// Master volume over every source, 0 … 1.
    float volume() const { return m_volume; }
    void setVolume(float volume);
    /// The volume of one group of sources, 0 … 1, under the master volume; Interface follows Effects.
    float groupVolume(AudioGroup group) const;
    void setGroupVolume(AudioGroup group, float volume);

    /// One voice handed to the backend, as of the last end of frame.
    struct VoiceReport {
        VoiceId id;
        std::string clip; ///< the clip's name
        VoiceMix mix;
        bool audible; ///< the backend says it is sounding now
    };
    std::vector<VoiceReport> voices() const;
    std::size_t voiceCount() const { return m_voices.size(); }
    /// The pose voices were placed from at the last end of frame.
    ListenerPose listenerPose() const { return m_pose; }

    void endFrame() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct VoiceEntry {
        Ref<AudioSource> owner;
        std::string clip;
        VoiceMix mix;
    };

    VoiceId startVoice(AudioSource& owner, const AudioClipPtr& clip, double offset, const VoiceMix& mix);
    void updateVoice(VoiceId id, const VoiceMix& mix);
    void releaseVoice(VoiceId id);
    /// The source has voices to be mixed from this frame on.
    void enlist(AudioSource& source);
    void listenerEnabled(AudioListener& listener);
    void listenerDisabled(AudioListener& listener);
    ListenerPose currentListenerPose() const;

    Engine& m_engine;
    std::unique_ptr<AudioBackend> m_backend;
    bool m_silent = true;
    float m_volume = 1;
    float m_effectsVolume = 1;
    float m_engineVolume = 1;
    VoiceId m_nextVoice = 1;
    std::unordered_map<VoiceId, VoiceEntry> m_voices;
    std::vector<Ref<AudioSource>> m_sources;     ///< sources with voices, in the order they first played
    std::vector<Ref<AudioListener>> m_listeners; ///< enabled listeners; the last one hears
    ListenerPose m_pose;
    bool m_adoptedScene = false; ///< sources left playing by a replaced device have been taken over
};

} // namespace engine
