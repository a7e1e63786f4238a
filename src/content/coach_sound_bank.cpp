/*
 * Concurrent first callers wait for a single synthesis and then share the result; without a bank,
 * every call synthesizes a fresh set.
 */
#include "content/coach_sound_bank.h"

#include "platform/core/engine.h"

namespace sefer::content {

const CoachSounds& CoachSoundBank::sounds() {
    std::call_once(m_made, [this] { m_sounds = makeCoachSounds(); });
    return m_sounds;
}

CoachSounds coachSounds(engine::Engine& engine) {
    if (CoachSoundBank* bank = engine.find<CoachSoundBank>())
        return bank->sounds();
    return makeCoachSounds();
}

} // namespace sefer::content
