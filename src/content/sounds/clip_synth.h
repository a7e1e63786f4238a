#pragma once
// The coach's sounds made in code at start-up, so the game ships no sound files; deterministic for a
// seed. Pure computation, safe on any thread.

#include "platform/audio/audio_clip.h"

#include <cstdint>

namespace sefer::content {

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    explicit ClipSynth(std::uint64_t seed = 0x5EFE2u) : m_seed(seed) {}

    /// One-shot, about 3 s: the starter motor whirrs and cranks, the engine catches, flares and settles
    /// towards idle. Meant to be played while the idle loop already runs.
    engine::AudioClipPtr engineStart() const;
    /// Seamless 2 s loop of a six-cylinder diesel at 720 rpm: firing strokes, their harmonics, a chugging
    /// breath of filtered noise and injector clatter.
    engine::AudioClipPtr engineIdle() const;
    /// One-shot, 2 s: fuel cut, the engine spins down through its last compressions and shudders still.
    engine::AudioClipPtr engineStop() const;
    /// Seamless 1.5 s loop of pneumatic hiss with a faint whistle and flutter.
    engine::AudioClipPtr airValve() const;
    /// One-shot, 2.4 s: a puff of air, the door motor running, the thump at the end of travel.
    engine::AudioClipPtr door() const;
    /// One-shot, 1.6 s: the air release of the brake with its squeal.
    engine::AudioClipPtr brake() const;
    /// One-shot, 2.2 s: a two-tone bell announcing the refreshment service.
    engine::AudioClipPtr chime() const;
    /// One-shot, 0.9 s: the coach's body striking something hard: a deep thump of the panels, the crunch
    /// of the bumper and a short rattle of the fittings.
    engine::AudioClipPtr impact() const;
    /// Seamless 0.3 s loop: one short beep and the pause before the next.
    engine::AudioClipPtr parkSensorTone() const;

private:
    /// Seed of one clip's noise: each clip has its own stream, so clips do not depend on call order.
    std::uint64_t seedFor(std::uint64_t clip) const { return m_seed ^ (clip * 0xD1B54A32D192ED03ull); }

    std::uint64_t m_seed;
};

} // namespace sefer::content
