/*
 * Works out playback from the clock, not from the backend: a running voice stands at its stored
 * position plus the time since m_settledAt times the pitch. Changes to pitch, looping or pause
 * state therefore call settle() first, to bank the time passed under the old state. Backend voices
 * are started and updated only in mixVoices(), from these records. A dropped voice goes through
 * release() first, since its record holds the id needed to stop it.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == m_clip)
        return;
    settle();
    m_clip = std::move(clip);
    if (m_main) {
        release(*m_main);
        m_main.reset();
    }
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let a NaN through, so it becomes silence here. Volume does not move the
    // position, so no settle() is needed.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    if (std::isnan(pitch))
        return;
    // Time so far counts at the old pitch: 2 s at pitch 1, then 1 s at pitch 2, gives 2 + 1 × 2 =
    // 4 s, not 3 × 2 = 6 s.
    settle();
    m_pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::setLoop(bool loop) {
    // Wraps the position while the old setting holds: 7 s into a looping 3 s clip becomes 1 s, so
    // switching the loop off plays out the rest instead of ending it at once.
    settle();
    m_loop = loop;
}

void AudioSource::play() {
    if (!m_awake) {
        m_playWhenEnabled = true;
        return;
    }
    if (refuse("play"))
        return;
    // Moves m_settledAt to now, the moment the new voice's position 0 counts from, and drops a
    // clip that has already ended.
    settle();
    // Resuming goes through unPause(), so paused one-shots start again too.
    if (m_main && m_main->paused) {
        unPause();
        return;
    }
    if (!m_clip)
        return;
    if (m_main)
        release(*m_main);
    m_main = Voice{m_clip};
    if (auto* device = engine().find<AudioDevice>())
        device->enlist(*this);
}

void AudioSource::stop() {
    if (m_main)
        release(*m_main);
    m_main.reset();
    for (Voice& v : m_oneShots)
        release(v);
    m_oneShots.clear();
    m_playWhenEnabled = false;
}

void AudioSource::pause() {
    settle();
    if (m_main)
        m_main->paused = true;
    for (Voice& v : m_oneShots)
        v.paused = true;
}

void AudioSource::unPause() {
    settle();
    if (m_main)
        m_main->paused = false;
    for (Voice& v : m_oneShots)
        v.paused = false;
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || refuse("play a one-shot"))
        return;
    settle();
    if (m_oneShots.size() >= kMaxOneShots) {
        release(m_oneShots.front());
        m_oneShots.erase(m_oneShots.begin());
    }
    Voice voice{std::move(clip)};
    voice.oneShot = true;
    voice.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    m_oneShots.push_back(std::move(voice));
    if (auto* device = engine().find<AudioDevice>())
        device->enlist(*this);
}

bool AudioSource::isPlaying() const {
    if (!m_awake)
        return false;
    // Being const, this cannot settle(): ended voices may still be listed, so they are tested
    // against the clock.
    const double t = now();
    auto sounding = [&](const Voice& v) { return !v.paused && !finishedAt(v, t); };
    return (m_main && sounding(*m_main)) || std::any_of(m_oneShots.begin(), m_oneShots.end(), sounding);
}

double AudioSource::time() const {
    if (!m_awake || !m_main)
        return 0;
    const double t = now();
    if (finishedAt(*m_main, t))
        return 0;
    const double p = positionAt(*m_main, t);
    return loops(*m_main) ? std::fmod(p, m_main->clip->length()) : p;
}

std::size_t AudioSource::oneShotCount() const {
    if (!m_awake)
        return 0;
    const double t = now();
    return std::size_t(std::count_if(m_oneShots.begin(), m_oneShots.end(),
                                     [&](const Voice& v) { return !finishedAt(v, t); }));
}

void AudioSource::awake() {
    m_awake = true;
    m_settledAt = now();
}

void AudioSource::onEnable() {
    if ((playOnAwake && m_clip) || m_playWhenEnabled) {
        m_playWhenEnabled = false;
        play();
    }
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

double AudioSource::now() const {
    // Unscaled, as sound does not slow down with the game's time scale; still the simulated clock, so
    // headless runs repeat exactly. The game's sounds stand still while it is paused, the menus' do not.
    const Time& time = engine().time();
    return group == AudioGroup::Interface ? time.unscaledTime() : time.runningTime();
}

double AudioSource::positionAt(const Voice& voice, double time) const {
    return voice.paused ? voice.position : voice.position + (time - m_settledAt) * double(m_pitch);
}

bool AudioSource::finishedAt(const Voice& voice, double time) const {
    const double length = voice.clip->length();
    // An empty clip cannot loop: it ends as soon as it starts.
    if (loops(voice) && length > 0)
        return false;
    return positionAt(voice, time) >= length;
}

void AudioSource::settle() {
    if (!m_awake)
        return;
    const double t = now();
    // Reads the old m_settledAt, so both the clip and the one-shots must be advanced before it
    // moves.
    auto advance = [&](Voice& v) {
        v.position = positionAt(v, t);
        if (loops(v) && v.clip->length() > 0)
            v.position = std::fmod(v.position, v.clip->length());
    };
    if (m_main)
        advance(*m_main);
    for (Voice& v : m_oneShots)
        advance(v);
    m_settledAt = t;
    // Must follow the new m_settledAt, or finishedAt() would add the elapsed time twice: a 4 s
    // clip just brought from 1 s to 3 s would count as 5 s and be dropped.
    if (m_main && finishedAt(*m_main, t)) {
        release(*m_main);
        m_main.reset();
    }
    std::erase_if(m_oneShots, [&](Voice& v) {
        if (!finishedAt(v, t))
            return false;
        release(v);
        return true;
    });
}

void AudioSource::release(Voice& voice) {
    if (voice.backend == 0)
        return;
    if (auto* device = engine().find<AudioDevice>())
        device->releaseVoice(voice.backend);
    voice.backend = 0;
}

bool AudioSource::refuse(const char* operation) const {
    if (isActiveAndEnabled())
        return false;
    engine().log().warning("AUDIO", std::string("cannot ") + operation +
                                        " on the disabled audio source of '" + gameObject().name() + "'");
    return true;
}

bool AudioSource::mixVoices(AudioDevice& device, const ListenerPose& listener) {
    // A voice not started yet begins at v.position, which has to be current.
    settle();
    const float blend = std::isnan(spatialBlend) ? 0.0f : std::clamp(spatialBlend, 0.0f, 1.0f);
    const glm::vec3 relative =
        glm::inverse(listener.rotation) * (gameObject().transform().position() - listener.position);
    auto mixOne = [&](Voice& v) {
        VoiceMix mix;
        mix.gain = m_volume * v.volumeScale * device.volume() * device.groupVolume(group);
        mix.pitch = m_pitch;
        // The blend draws the source towards the listener: 10 m away at 0.5 is placed at 5 m, and
        // at 0 on the listener itself.
        mix.position = relative * blend;
        mix.minDistance = std::max(0.0f, minDistance);
        mix.maxDistance = std::max(mix.minDistance, maxDistance);
        mix.loop = loops(v);
        mix.paused = v.paused || (group != AudioGroup::Interface && engine().paused());
        // While the id stays 0, each later mix tries to start the voice again, from its position
        // by then.
        if (v.backend == 0)
            v.backend = device.startVoice(*this, v.clip, v.position, mix);
        else
            device.updateVoice(v.backend, mix);
    };
    if (m_main)
        mixOne(*m_main);
    for (Voice& v : m_oneShots)
        mixOne(v);
    return hasVoices();
}

// Only the ids are cleared. Positions stay, so the next mix starts the voices where the clock has
// them.
void AudioSource::forgetDevice() {
    if (m_main)
        m_main->backend = 0;
    for (Voice& v : m_oneShots)
        v.backend = 0;
    m_device = nullptr;
}

} // namespace engine
