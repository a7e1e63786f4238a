/*
 * Holds a pose as local position, rotation and scale, and works out world values through the chain
 * of parents when asked. A setter that changes a bit stores the value, counts the move and marks
 * the cached values from here down as stale; a getter refills a stale cache from its parent's,
 * which may have to be refilled first. World setters convert into the parent's space and then go
 * through the local setters, so the storing, counting and marking stay in one place.
 */
#include "platform/core/transform.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// Bit for bit, so that a write of -0 over 0 still counts as a move: the two give different matrices.
template <class T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison): bits wanted
}
} // namespace

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

// Applied to a point, this scales first, then rotates, then moves.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

void Transform::setLocalPosition(glm::vec3 p) {
    if (sameBits(p, m_localPosition))
        return;
    m_localPosition = p;
    // Counted here as well as in markMoved, which returns without counting when nothing is cached.
    // One set may thus add two: only growth matters, not the amount.
    countMove();
    markMoved();
}

void Transform::assignLocalRotation(glm::quat q) {
    if (sameBits(q, m_localRotation))
        return;
    m_localRotation = q;
    countMove();
    markMoved();
}

void Transform::setLocalScale(glm::vec3 s) {
    if (sameBits(s, m_localScale))
        return;
    m_localScale = s;
    countMove();
    markMoved();
}

void Transform::countMove() {
    ++m_moves;
    if (m_watchers > 0)
        ++m_owner.scene().m_watchedMoves;
}

// position() fills no cache of this transform, so after that call alone a parent's move stops here
// uncounted; rotation() or localToWorldMatrix() arms the count.
void Transform::markMoved() {
    // The inverse is only ever valid with the matrix, so these two flags say whether anything is cached.
    if (!m_worldValid && !m_rotationValid)
        return;
    countMove();
    m_worldValid = false;
    m_rotationValid = false;
    m_inverseValid = false;
    for (const auto& child : m_owner.children())
        child->transform().markMoved();
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (!m_worldValid) {
        const Transform* p = parent();
        m_world = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
        m_worldValid = true;
    }
    return m_world;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if (!m_inverseValid) {
        m_inverseWorld = glm::inverse(localToWorldMatrix());
        m_inverseValid = true;
    }
    return m_inverseWorld;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(m_localPosition) : m_localPosition;
}

void Transform::setPosition(glm::vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    if (!m_rotationValid) {
        const Transform* p = parent();
        m_worldRotation = p ? p->rotation() * m_localRotation : m_localRotation;
        m_rotationValid = true;
    }
    return m_worldRotation;
}

// Solves parent * local = world for local: under a parent yawed 90°, a world yaw of 120° is stored
// as a local yaw of 30°. Normalizing keeps rounding errors from building up over repeated turns.
void Transform::setRotation(glm::quat world) {
    const Transform* p = parent();
    assignLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

void Transform::setPositionAndRotation(glm::vec3 world, glm::quat rotation) {
    setPosition(world);
    setRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

// A Self delta is turned by the rotation but not scaled, so its length is in world units.
void Transform::translate(glm::vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat q = quatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        assignLocalRotation(glm::normalize(m_localRotation * q));
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    if (glm::length(axis) < 1e-6f)
        return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the pivot: about the origin and the y axis, 90° takes (0, 0, 1) to
    // (1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f)
        return;
    setRotation(lookRotation(dir, worldUp));
}

glm::quat Transform::quatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float wrapDegrees(float d) {
    // fmod keeps the sign, so -450 becomes -90 and then 270.
    d = std::fmod(d, 360.0f);
    if (d < 0)
        d += 360.0f;
    // fmod can leave a value a hair under 360 that prints as 360.
    return d >= 359.9995f ? 0.0f : d;
}
} // namespace

glm::vec3 Transform::eulerFromQuat(glm::quat q) {
    // R = Ry * Rx * Rz. Row 1 of the matrix gives pitch directly; yaw and roll follow from the rest.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) > 0.99999f) {
        // Gimbal lock: looking straight up or down; put all the turn into yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Here only yaw minus roll (looking down) or their sum (looking up) is determined: angles
        // (90, 30, 10) come back as about (90, 20, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else {
        // asin keeps pitch between -90° and 90°, so a pitch of 100 comes back as 80 with yaw and
        // roll both 180.
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat Transform::lookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::length(forward) < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward is parallel to up: any right vector perpendicular to forward will do.
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    // The cross product of unit vectors that are not perpendicular is shorter than 1, and
    // quat_cast needs a pure rotation. u needs no such step, as f and r are perpendicular units.
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f); // columns: local x, y, z in world space
    return glm::normalize(glm::quat_cast(basis));
}

} // namespace engine
