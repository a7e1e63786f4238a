#pragma once
// Position, rotation and scale of one game object, local to its parent and in the world. Left-handed,
// y up, z forward; Euler angles in degrees are applied z (roll), then x (pitch), then y (yaw).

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
    void setLocalPosition(glm::vec3 p) { m_localPosition = p; }
    glm::quat localRotation() const { return m_localRotation; }
    void setLocalRotation(glm::quat q) { m_localRotation = glm::normalize(q); }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(m_localRotation); }
    void setLocalEulerAngles(glm::vec3 degrees) { m_localRotation = quatFromEuler(degrees); }
    glm::vec3 localScale() const { return m_localScale; }
    void setLocalScale(glm::vec3 s) { m_localScale = s; }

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
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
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

private:
    GameObject& m_owner;
    glm::vec3 m_localPosition{0};
    glm::quat m_localRotation{1, 0, 0, 0};
    glm::vec3 m_localScale{1};
};

} // namespace engine
