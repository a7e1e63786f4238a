#pragma once
// Position, rotation and scale of one game object, local to its parent and in the world. Left-handed,
// y up, z forward; Euler angles in degrees are applied z (roll), then x (pitch), then y (yaw).
// The world matrix, rotation and inverse are kept from the last time they were asked for and computed
// again only after this transform or one above it moved (or the object changed parent): a scene of
// thousands of objects reads them many times a frame but moves few. Main thread (or the thread building
// a scene that is not active yet) only: the cache is filled by const reads.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return m_localRotation; }
    void setLocalRotation(glm::quat q) { assignLocalRotation(glm::normalize(q)); }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(m_localRotation); }
    void setLocalEulerAngles(glm::vec3 degrees) { assignLocalRotation(quatFromEuler(degrees)); }
    glm::vec3 localScale() const { return m_localScale; }
    void setLocalScale(glm::vec3 s);

    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    void setPositionAndRotation(glm::vec3 world, glm::quat rotation);
    /// Product of the scales up the hierarchy (exact only without rotated non-uniform parents).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

    enum class Space { Self, World };
    void translate(glm::vec3 delta, Space space = Space::Self);
    void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    /// Turns forward towards `target`, keeping `worldUp` as up as far as possible.
    void lookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    static glm::quat quatFromEuler(glm::vec3 degrees);
    /// Each angle in [0, 360).
    static glm::vec3 eulerFromQuat(glm::quat q);
    /// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

    /// The cached world values of this transform and of everything under it are stale. The owner calls
    /// it when the object changes parent.
    void markMoved();

    /// Grows whenever the world pose may have changed: a setter of this transform changed a value, or one
    /// above it moved, or the object changed parent. A system that keeps a world pose keeps this count
    /// with it and reads rotation() after the count: from then on every move of the pose grows it, and
    /// the same count means the same pose.
    std::uint64_t moves() const { return m_moves; }
    /// While watched (each watch() undone by one unwatch()), every growth of the move count also grows the
    /// scene's watchedMoves(): a system that keeps the poses of a few transforms among thousands (the
    /// static colliders) sees at once that none of them moved.
    void watch() { ++m_watchers; }
    void unwatch() { --m_watchers; }

private:
    void assignLocalRotation(glm::quat q);
    void countMove();

    GameObject& m_owner;
    glm::vec3 m_localPosition{0};
    glm::quat m_localRotation{1, 0, 0, 0};
    glm::vec3 m_localScale{1};

    // A stale transform has only stale transforms under it, so marking stops at one already stale.
    mutable glm::mat4 m_world{1};                  ///< valid while m_worldValid
    mutable glm::quat m_worldRotation{1, 0, 0, 0}; ///< valid while m_rotationValid
    mutable glm::mat4 m_inverseWorld{1};           ///< valid while m_inverseValid (never without m_world)
    mutable bool m_worldValid = false;
    mutable bool m_rotationValid = false;
    mutable bool m_inverseValid = false;
    std::uint64_t m_moves = 0;
    std::uint32_t m_watchers = 0;
};

} // namespace engine
