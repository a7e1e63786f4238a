#include "platform/audio/openal_backend.h"

#include "platform/audio/stderr_capture.h"
#include "platform/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

/// Errors past this many are counted but no longer logged: a broken device would otherwise flood the log
/// every frame.
constexpr int kLoggedErrors = 5;

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, Log& log)
        : m_device(device), m_context(context), m_log(log) {
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        m_name = std::string("OpenAL Soft, device '") + (name ? name : "") + "'";
        bind();
        // Positions arrive relative to the listener, so the listener itself stays at the origin facing -z.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        check("setting the distance model");
    }

    ~OpenAlBackend() override {
        bind();
        for (auto& [id, voice] : m_voices) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
        if (!m_freeSources.empty())
            alDeleteSources(ALsizei(m_freeSources.size()), m_freeSources.data());
        for (auto& [clip, entry] : m_buffers)
            alDeleteBuffers(1, &entry.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    std::string name() const override { return m_name; }

    bool start(VoiceId id, const AudioClipPtr& clip, double offset, const VoiceMix& mix) override {
        bind();
        const ALuint buffer = bufferFor(clip);
        if (buffer == 0)
            return false;
        const ALuint source = takeSource();
        if (source == 0)
            return false;
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        apply(source, mix);
        if (offset > 0 && offset < clip->length())
            alSourcef(source, AL_SEC_OFFSET, float(offset));
        alSourcePlay(source);
        if (mix.paused)
            alSourcePause(source);
        if (!check("starting a voice")) {
            release(source);
            return false;
        }
        m_voices.emplace(id, Voice{source, clip});
        return true;
    }

    void update(VoiceId id, const VoiceMix& mix) override {
        auto it = m_voices.find(id);
        if (it == m_voices.end())
            return;
        bind();
        const ALuint source = it->second.source;
        apply(source, mix);
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (mix.paused && state == AL_PLAYING)
            alSourcePause(source);
        else if (!mix.paused && state == AL_PAUSED)
            alSourcePlay(source);
        check("updating a voice");
    }

    void stop(VoiceId id) override {
        auto it = m_voices.find(id);
        if (it == m_voices.end())
            return;
        bind();
        release(it->second.source);
        m_voices.erase(it);
        check("stopping a voice");
    }

    bool audible(VoiceId id) const override {
        auto it = m_voices.find(id);
        if (it == m_voices.end())
            return false;
        bind();
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void endFrame() override {
        bind();
        // A clip nobody holds any more cannot be on a voice (voices hold their clip): its buffer can go.
        for (auto it = m_buffers.begin(); it != m_buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = m_buffers.erase(it);
            } else {
                ++it;
            }
        }
        check("releasing sound buffers");
    }

private:
    struct Voice {
        ALuint source;
        AudioClipPtr clip; ///< keeps the buffer's clip alive while it sounds
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer;
    };

    /// OpenAL has one current context per process; another engine instance may have made its own current.
    void bind() const {
        if (alcGetCurrentContext() != m_context)
            alcMakeContextCurrent(m_context);
    }

    /// True when no error is pending; otherwise logs it (up to kLoggedErrors) and clears it.
    bool check(const char* what) const {
        const ALenum error = alGetError();
        if (error == AL_NO_ERROR)
            return true;
        if (++m_errors <= kLoggedErrors) {
            const ALchar* text = alGetString(error);
            m_log.error("AUDIO",
                        std::string("OpenAL error while ") + what + ": " + (text ? text : "unknown"));
        }
        return false;
    }

    ALuint bufferFor(const AudioClipPtr& clip) {
        auto it = m_buffers.find(clip.get());
        if (it != m_buffers.end()) {
            if (!it->second.clip.expired())
                return it->second.buffer;
            // A new clip at the address of one that has gone: the old buffer is not on any voice.
            alDeleteBuffers(1, &it->second.buffer);
            m_buffers.erase(it);
        }
        std::vector<ALshort> pcm(clip->samples().size());
        std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(),
                       [](float s) { return ALshort(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (!check("creating a sound buffer"))
            return 0;
        const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, pcm.data(), ALsizei(pcm.size() * sizeof(ALshort)), clip->sampleRate());
        if (!check("uploading a sound")) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        m_buffers.emplace(clip.get(), Buffer{clip, buffer});
        return buffer;
    }

    ALuint takeSource() {
        if (!m_freeSources.empty()) {
            const ALuint source = m_freeSources.back();
            m_freeSources.pop_back();
            return source;
        }
        ALuint source = 0;
        alGenSources(1, &source);
        // Running out of sources is the usual failure here (the device's limit, 256 by default).
        return check("creating a voice") ? source : 0;
    }

    void release(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        m_freeSources.push_back(source);
    }

    static void apply(ALuint source, const VoiceMix& mix) {
        alSourcef(source, AL_GAIN, mix.gain);
        alSourcef(source, AL_PITCH, mix.pitch);
        // OpenAL is right-handed with the listener looking down -z; the engine looks down +z.
        alSource3f(source, AL_POSITION, mix.position.x, mix.position.y, -mix.position.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, mix.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, mix.maxDistance);
        alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    Log& m_log;
    std::string m_name;
    std::unordered_map<VoiceId, Voice> m_voices;
    std::vector<ALuint> m_freeSources;
    std::unordered_map<const AudioClip*, Buffer> m_buffers;
    mutable int m_errors = 0;
};

std::string alcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    const ALCchar* text = alcGetString(device, error);
    return text ? text : "unknown ALC error";
}

} // namespace

OpenAlOpenResult openOpenAl(const std::string& deviceName, Log& log) {
    // On a machine without a sound card ALSA and OpenAL Soft each report the search in many lines on
    // standard error; the player is told once, in the log's own line.
    StderrCapture capture;
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    const std::string report = capture.finish();
    if (!device) {
        // OpenAL's own error code here is a misleading "out of memory"; the libraries' first line says why.
        const std::string why = firstReportLine(report);
        return {nullptr,
                "no output device could be opened (" + (why.empty() ? alcErrorText(nullptr) : why) + ")"};
    }
    if (!report.empty())
        std::fputs(report.c_str(),
                   stderr); // a device opened after all: what the libraries said stays visible
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        std::string error = "the device '" + deviceName + "' gave no context (" + alcErrorText(device) + ")";
        alcCloseDevice(device);
        return {nullptr, std::move(error)};
    }
    if (!alcMakeContextCurrent(context)) {
        std::string error = "the context could not be made current (" + alcErrorText(device) + ")";
        alcDestroyContext(context);
        alcCloseDevice(device);
        return {nullptr, std::move(error)};
    }
    return {std::make_unique<OpenAlBackend>(device, context, log), {}};
}

} // namespace engine
