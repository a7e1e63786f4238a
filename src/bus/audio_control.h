#pragma once
// The engine, valve and door sounds of a coach driven by the six-wheel movement model: it adds its own
// three audio sources when it is created (before the start steps of the coach's components), keeps the
// valve loop playing silently from then on, and lets the movement model start the engine and set the idle
// and valve volumes.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace engine {
class AudioSource;
}

namespace sefer {

class AudioControl : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;       ///< engine start and idle loop
    engine::Ref<engine::AudioSource> sourceVentil; ///< valve loop
    engine::Ref<engine::AudioSource> sourceDoor;   ///< door sound
    engine::AudioClipPtr motorBaslat;
    engine::AudioClipPtr rolanti;
    engine::AudioClipPtr ventil;
    engine::AudioClipPtr door;

    const char* typeName() const override { return "AudioControl"; }

    /// The engine-start clip once, and the idle loop with it.
    void MotorBaslat();
    void Rolanti();
    /// Idle loop volume, 0 … 1.
    void UpdateRolantiLevel(float level);
    /// Valve loop volume, 0 … 1.
    void Ventil(float level);
    /// The door sound once, over whatever plays.
    void OpenCloseDoor();

protected:
    void awake() override;
};

} // namespace sefer
