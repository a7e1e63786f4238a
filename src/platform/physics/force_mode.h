#pragma once
// How Rigidbody::addForce and its siblings read their vector. Everything is gathered until the next
// physics step and applied at its start.

namespace engine {

enum class ForceMode {
    Force,          ///< newtons (or newton metres), acting for the whole step
    Acceleration,   ///< metres (or radians) per second squared, whatever the mass
    Impulse,        ///< newton seconds, applied at once
    VelocityChange, ///< metres (or radians) per second, applied at once, whatever the mass
};

} // namespace engine
