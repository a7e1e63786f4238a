#pragma once
// A test coach on wheel colliders: a 12 m box body of 15 t, front axle steered, two or three axles, the
// rear one(s) driven. Its root sits at ground level when the springs are at their target.

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

#include <ostream>
#include <string>
#include <vector>

namespace engine::test {

struct CoachLayout {
    std::string name = "two axles";
    int axles = 2;
    float mass = 15000;
    JointSpring spring{250000, 25000, 0.5f}; ///< a coach's suspension; the defaults are far softer
    float centerOfMassHeight = 1.1f;         ///< over the ground at rest
    /// Distance from the front axle to the rear axle (or to the middle of the rear pair).
    float wheelbase() const { return axles == 2 ? kFrontAxle - kRearAxle : kFrontAxle - kRearPairMiddle; }

    static constexpr float kFrontAxle = 4.0f;
    static constexpr float kRearAxle = -2.0f;
    static constexpr float kRearPairMiddle = -2.2f;
    static constexpr float kRearPairSpacing = 1.4f;
    static constexpr float kTrack = 2.1f;
    static constexpr float kMountHeight = 0.65f; ///< over the root: wheel radius plus half the travel
};

struct CoachRig {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels; ///< front pair first
    std::vector<WheelCollider*> front;
    std::vector<WheelCollider*> driven; ///< the first rear axle
    float rearAxleZ = 0;                ///< where the turning circle is measured, in the root's frame

    void steer(float degrees);
    void drive(float torquePerWheel);
    void brake(float torquePerWheel);
    glm::vec3 rearAxlePoint() const;
    float forwardSpeed() const;
    /// The body box's lowest corner in the world.
    float lowestCorner() const;
};

inline void PrintTo(const CoachLayout& layout, std::ostream* os) {
    *os << layout.name;
}

CoachRig buildCoach(Scene& scene, const CoachLayout& layout, glm::vec3 position = glm::vec3(0));

} // namespace engine::test
