#pragma once
// The plain values the audio device hands its backend for one sounding voice each frame, and the
// listener's pose they are measured from.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

/// Names one voice between the device and its backend; 0 names none.
using VoiceId = std::uint32_t;

struct VoiceMix {
    float gain = 1;  ///< linear: source volume × one-shot scale × master volume
    float pitch = 1; ///< playback rate, already clamped by the source
    /// Where the sound comes from relative to the listener, in the listener's axes (x right, y up,
    /// z forward), pulled towards the listener by a spatial blend below 1; (0, 0, 0) for a 2D sound.
    glm::vec3 position{0};
    float minDistance = 1;   ///< full loudness up to here
    float maxDistance = 500; ///< no further fall-off beyond here
    bool loop = false;
    bool paused = false;
};

struct ListenerPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

} // namespace engine
