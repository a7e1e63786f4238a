#pragma once
// A sound emitter on a game object: one clip played, paused, looped or stopped, plus overlapping one-shots,
// timed in the engine's simulated clock so that game logic runs the same with or without a sound device.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_group.h"
#include "platform/audio/voice_mix.h"
#include "platform/core/component.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class AudioDevice;

class AudioSource : public Component {
public:
    /// OpenAL wants a rate above 0, and resamplers lose quality far from 1.
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;
    /// More one-shots than this at once drop the oldest.
    static constexpr std::size_t kMaxOneShots = 16;

    const char* typeName() const override { return "AudioSource"; }

    const AudioClipPtr& clip() const { return m_clip; }
    /// A different clip stops the one playing (not the one-shots).
    void setClip(AudioClipPtr clip);
    /// 0 … 1; changes what is sounding now, one-shots included.
    float volume() const { return m_volume; }
    void setVolume(float volume);
    /// Playback rate, clamped to kMinPitch … kMaxPitch; a NaN keeps the pitch as it was.
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);
    bool loop() const { return m_loop; }
    void setLoop(bool loop);

    bool playOnAwake = true; ///< play the clip whenever the source becomes enabled
    float spatialBlend = 0;  ///< 0: 2D, heard at the listener; 1: fully placed in the world
    float minDistance = 1;   ///< metres of full loudness
    float maxDistance = 500; ///< metres beyond which it gets no quieter
    AudioGroup group = AudioGroup::Effects;

    /// Plays the clip from its start, or resumes it when paused. Refused with a log line while the source
    /// is disabled; before it is awake (its scene still building) kept for when it becomes enabled.
    void play();
    /// Ends the clip and the one-shots. Disabling the source or its object stops it the same way, and
    /// enabling it again plays from the start only with playOnAwake, as in the well-known engine.
    void stop();
    void pause();
    void unPause();
    /// Plays `clip` once over whatever else plays, at volume × `volumeScale`.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1);

    /// The clip or a one-shot is sounding (paused ones are not).
    bool isPlaying() const;
    /// Seconds into the clip (within one pass of a loop); 0 when it is not playing or paused.
    double time() const;
    /// One-shots still sounding.
    std::size_t oneShotCount() const;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioDevice;

    struct Voice {
        AudioClipPtr clip;
        double position = 0; ///< seconds into the clip at m_settledAt (a loop may run past its length)
        float volumeScale = 1;
        bool oneShot = false;
        bool paused = false;
        VoiceId backend = 0; ///< 0 until the device has started it
    };

    double now() const;
    double positionAt(const Voice& voice, double time) const;
    bool finishedAt(const Voice& voice, double time) const;
    bool loops(const Voice& voice) const { return m_loop && !voice.oneShot; }
    /// Brings every position up to now and drops the voices that have ended.
    void settle();
    void release(Voice& voice);
    bool refuse(const char* operation) const;
    /// Called by the device at the end of a frame; false once nothing is left to mix.
    bool mixVoices(AudioDevice& device, const ListenerPose& listener);
    bool hasVoices() const { return m_main || !m_oneShots.empty(); }
    /// The device is going away: its voice ids mean nothing to the next one.
    void forgetDevice();

    AudioClipPtr m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    std::optional<Voice> m_main;
    std::vector<Voice> m_oneShots;
    double m_settledAt = 0;
    bool m_awake = false;
    bool m_playWhenEnabled = false;  ///< play() came before the source was awake (while its scene built)
    AudioDevice* m_device = nullptr; ///< the device whose list of sources to mix holds this one
};

} // namespace engine
