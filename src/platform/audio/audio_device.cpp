/*
 * Connects the scene's audio sources and listeners to one sound backend. Sources enlist and start,
 * update or release voices through the device, which hands out the ids and keeps a table of who
 * owns each voice. Once a frame endFrame fixes the listener pose, clears voices without an owner,
 * lets each enlisted source mix itself against that pose, and finally closes the backend's frame.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioDevice::AudioDevice(Engine& engine, const AudioDeviceSettings& settings) : m_engine(engine) {
    if (settings.output == AudioOutput::Automatic) {
        OpenAlOpenResult opened = openOpenAl(settings.deviceName, engine.log());
        if (opened.backend) {
            m_backend = std::move(opened.backend);
            m_silent = false;
            engine.log().info("AUDIO", "sound output: " + m_backend->name());
        } else {
            engine.log().warning("AUDIO",
                                 "sound is off: " + opened.error + "; the game runs on the silent backend");
        }
    }
    // Reached both when silence was asked for and when OpenAL failed to open, so the rest of the
    // class can use m_backend without a null check.
    if (!m_backend)
        m_backend = std::make_unique<SilentBackend>();
}

// Voices are stopped while the backend still exists, and the surviving sources are told to drop
// their link to this device.
AudioDevice::~AudioDevice() {
    for (auto& [id, entry] : m_voices)
        m_backend->stop(id);
    // The scene can outlive a device that is replaced: its sources then start afresh on the next one.
    for (const Ref<AudioSource>& source : m_sources)
        if (source)
            source->forgetDevice();
}

void AudioDevice::setVolume(float volume) {
    // NaN is handled separately because std::clamp would hand it back unchanged; it becomes
    // silence.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioDevice::groupVolume(AudioGroup group) const {
    return group == AudioGroup::Engine ? m_engineVolume : m_effectsVolume;
}

void AudioDevice::setGroupVolume(AudioGroup group, float volume) {
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    (group == AudioGroup::Engine ? m_engineVolume : m_effectsVolume) = v;
}

std::vector<AudioDevice::VoiceReport> AudioDevice::voices() const {
    std::vector<VoiceReport> out;
    out.reserve(m_voices.size());
    for (const auto& [id, entry] : m_voices)
        out.push_back({id, entry.clip, entry.mix, m_backend->audible(id)});
    // Ids are handed out in rising order, so sorting by id lists the voices in the order they
    // started.
    std::sort(out.begin(), out.end(), [](const VoiceReport& a, const VoiceReport& b) { return a.id < b.id; });
    return out;
}

void AudioDevice::endFrame() {
    if (!m_adoptedScene) {
        // A device that replaces another takes over what was playing; its own first frame is the first
        // moment the old one is certainly gone.
        m_adoptedScene = true;
        // Only sources with voices and no device are taken over; those already linked to a device
        // are left alone.
        for (AudioSource* source : m_engine.activeScene().findObjectsOfType<AudioSource>())
            if (!source->m_device && source->hasVoices())
                enlist(*source);
    }
    m_pose = currentListenerPose();
    // Sources leave through their disable step, which stops their voices; this catches any that did not.
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (!it->second.owner) {
            // The backend is stopped before the erase, which invalidates the iterator and the id
            // it points to.
            m_backend->stop(it->first);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(m_sources, [&](const Ref<AudioSource>& source) {
        if (!source)
            return true;
        // A source stays enlisted as long as mixVoices returns true. Once it returns false its
        // device link is cleared along with the entry; otherwise enlist would take it for a member
        // and never add it again.
        if (source->mixVoices(*this, m_pose))
            return false;
        source->m_device = nullptr;
        return true;
    });
    // Comes after all starts, updates and stops, since the backend may now release what no voice
    // needs.
    m_backend->endFrame();
}

VoiceId AudioDevice::startVoice(AudioSource& owner, const AudioClipPtr& clip, double offset,
                                const VoiceMix& mix) {
    const VoiceId id = m_nextVoice++;
    // The result is not needed: a voice the backend has no room for still gets its id and table
    // entry, and the backend ignores later calls for it. The owner can treat it like any other
    // voice.
    m_backend->start(id, clip, offset, mix);
    m_voices.emplace(id, VoiceEntry{Ref<AudioSource>(owner), clip->name(), mix});
    return id;
}

void AudioDevice::updateVoice(VoiceId id, const VoiceMix& mix) {
    auto it = m_voices.find(id);
    if (it == m_voices.end())
        return;
    it->second.mix = mix;
    m_backend->update(id, mix);
}

void AudioDevice::releaseVoice(VoiceId id) {
    // Erasing first makes a repeated release harmless: the second call finds no entry and does not
    // reach the backend.
    if (m_voices.erase(id) > 0)
        m_backend->stop(id);
}

void AudioDevice::enlist(AudioSource& source) {
    // The source's own link serves as the membership mark, which keeps it from being listed, and
    // so mixed, twice.
    if (source.m_device == this)
        return;
    source.m_device = this;
    m_sources.emplace_back(source);
}

void AudioDevice::listenerEnabled(AudioListener& listener) {
    // Removing before appending avoids duplicates and moves a re-enabled listener to the end,
    // where currentListenerPose looks first.
    listenerDisabled(listener);
    m_listeners.emplace_back(listener);
}

void AudioDevice::listenerDisabled(AudioListener& listener) {
    // Entries whose listener no longer exists are swept out at the same time.
    std::erase_if(m_listeners, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

ListenerPose AudioDevice::currentListenerPose() const {
    // Walks from the newest to the oldest: with A enabled before B, B is heard from, and A takes
    // over while B is inactive.
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it)
        if (const AudioListener* listener = it->get(); listener && listener->isActiveAndEnabled()) {
            const Transform& t = listener->gameObject().transform();
            return {t.position(), t.rotation()};
        }
    // No listener in the scene: sounds are heard from the world's origin.
    return {};
}

} // namespace engine
