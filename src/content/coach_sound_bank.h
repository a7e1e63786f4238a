#pragma once
// The coach's synthesized sounds, made once per game and shared by every scene that builds coaches (each
// city, the test drive): synthesizing them took longer than all the rest of a city's build. Provided by
// the game session; scene builders ask for them from their loading thread, so the first use is guarded.

#include "content/player_coach.h"

#include <mutex>

namespace engine {
class Engine;
}

namespace sefer::content {

class CoachSoundBank {
public:
    const CoachSounds& sounds();

private:
    std::once_flag m_made;
    CoachSounds m_sounds;
};

/// The engine's bank's sounds, or freshly made ones on an engine without a bank.
CoachSounds coachSounds(engine::Engine& engine);

} // namespace sefer::content
