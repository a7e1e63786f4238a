/*
 * Keeps a paused flag per voice id; a started voice counts as audible until paused or stopped.
 */
#include "platform/audio/silent_backend.h"

namespace engine {

bool SilentBackend::start(VoiceId id, const AudioClipPtr&, double, const VoiceMix& mix) {
    m_paused[id] = mix.paused;
    return true;
}

void SilentBackend::update(VoiceId id, const VoiceMix& mix) {
    // Uses find, as operator[] would list a voice never started.
    if (auto it = m_paused.find(id); it != m_paused.end())
        it->second = mix.paused;
}

bool SilentBackend::audible(VoiceId id) const {
    auto it = m_paused.find(id);
    return it != m_paused.end() && !it->second;
}

} // namespace engine
