/*
 * Assembles a drivable coach from scene objects: a root carrying the rigidbody, a child box for
 * the shell and a child wheel collider at either end of an axle. buildCoach files the wheels into
 * overlapping lists, and steer, drive and brake then write one setting to the wheels of their
 * list. The rig keeps raw pointers into the scene, so it is usable only while those objects exist.
 */
#include "coach_rig.h"

#include "platform/physics/box_collider.h"

#include <algorithm>

namespace engine::test {

namespace {
// Shared by the collider and lowestCorner(), which must describe the same box. In the root's frame
// it spans y 0.5 to 3.5 and z -5.5 to 6.5.
constexpr glm::vec3 kBodySize{2.5f, 3.0f, 12.0f};
constexpr glm::vec3 kBodyCenter{0, 2.0f, 0.5f};
} // namespace

CoachRig buildCoach(Scene& scene, const CoachLayout& layout, glm::vec3 position) {
    CoachRig rig;
    GameObject& root = scene.createObject("Coach");
    root.transform().setPosition(position);
    rig.root = &root;
    rig.body = &root.addComponent<Rigidbody>();
    rig.body->setMass(layout.mass);
    rig.body->setCenterOfMass(glm::vec3(0, layout.centerOfMassHeight, 0.5f));
    GameObject& shell = scene.createObject("Govde", &root);
    shell.addComponent<BoxCollider>(kBodySize, kBodyCenter);

    // Order matters: index 0 becomes the steered axle and index 1 the driven one.
    std::vector<float> axles{CoachLayout::kFrontAxle};
    if (layout.axles == 2) {
        axles.push_back(CoachLayout::kRearAxle);
        rig.rearAxleZ = CoachLayout::kRearAxle;
    } else {
        // The pair lies at z -1.5 and -2.9; the forward one goes first, so it is the driven axle.
        axles.push_back(CoachLayout::kRearPairMiddle + CoachLayout::kRearPairSpacing / 2);
        axles.push_back(CoachLayout::kRearPairMiddle - CoachLayout::kRearPairSpacing / 2);
        rig.rearAxleZ = CoachLayout::kRearPairMiddle;
    }
    for (std::size_t a = 0; a < axles.size(); ++a) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& w = scene.createObject("Wheel", &root);
            w.transform().setLocalPosition(
                glm::vec3(side * CoachLayout::kTrack / 2, CoachLayout::kMountHeight, axles[a]));
            auto& wheel = w.addComponent<WheelCollider>();
            wheel.setSuspensionSpring(layout.spring);
            rig.wheels.push_back(&wheel);
            if (a == 0)
                rig.front.push_back(&wheel);
            if (a == 1)
                rig.driven.push_back(&wheel);
        }
    }
    return rig;
}

void CoachRig::steer(float degrees) {
    for (WheelCollider* w : front)
        w->setSteerAngle(degrees);
}

void CoachRig::drive(float torquePerWheel) {
    for (WheelCollider* w : driven)
        w->setMotorTorque(torquePerWheel);
}

void CoachRig::brake(float torquePerWheel) {
    for (WheelCollider* w : wheels)
        w->setBrakeTorque(torquePerWheel);
}

glm::vec3 CoachRig::rearAxlePoint() const {
    return root->transform().transformPoint(glm::vec3(0, 0, rearAxleZ));
}

// Signed, negative when rolling backwards; sideways sliding does not count.
float CoachRig::forwardSpeed() const {
    return glm::dot(body->velocity(), root->transform().forward());
}

float CoachRig::lowestCorner() const {
    float lowest = 1e9f;
    // Half the size either way from the centre gives the eight corners; upright with the root at
    // height 0, the result is 0.5.
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                lowest = std::min(
                    lowest, root->transform().transformPoint(kBodyCenter + kBodySize * glm::vec3(x, y, z)).y);
    return lowest;
}

} // namespace engine::test
