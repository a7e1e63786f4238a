#pragma once
// How the player's coach meets what stands up out of the ground, on the coach root beside its rigid body:
// a wall, a post, a tree or another coach. The hull bounces off by the two masses (a wall or a house does
// not give; a traffic coach gives as much as it weighs), keeps most of its speed along the surface so that
// a glancing blow glances, jolts on its springs, and the blow is heard, louder the harder it is. Touches
// slower than a walk are left to the physics alone, so that parking against a kerb stays quiet and still.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <cstdint>

namespace engine {
class AudioSource;
class Rigidbody;
} // namespace engine

namespace sefer {

class CoachImpact : public engine::Behaviour {
public:
    float restitution = 0.3f;   ///< share of the approach speed given back, away from what was struck
    float scrape = 0.25f;       ///< friction along the surface, against the blow's change of speed
    float minSpeed = 1.0f;      ///< m/s of approach below which a touch is only a touch
    float joltPerSpeed = 0.05f; ///< rad/s the body rocks on its springs per m/s of the blow
    float fullVolumeSpeed = 8;  ///< m/s of the blow at which it sounds at full volume
    engine::Ref<engine::AudioSource> ses; ///< plays `clip` once per blow
    engine::AudioClipPtr clip;

    /// The blows so far and the speed of the last one (m/s of approach, shared by the masses).
    int impacts = 0;
    float lastImpactSpeed = 0;

    const char* typeName() const override { return "CoachImpact"; }

protected:
    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Rigidbody> m_body;
    std::uint64_t m_lastStep = ~std::uint64_t(0); ///< one blow per physics step, whichever parts touched
};

} // namespace sefer
