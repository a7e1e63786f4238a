/*
 * Converts vectors, quaternions, poses and matrices between glm and Bullet value by value, with no
 * change of axes or units.
 */
#include "platform/physics/bullet_math.h"

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::physics_detail {

btVector3 toBullet(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}

btQuaternion toBullet(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

btTransform toBullet(const Pose& pose) {
    return btTransform(toBullet(pose.rotation), toBullet(pose.position));
}

glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

// glm's constructor takes w first and Bullet's takes it last, hence the different order from
// toBullet().
glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Normalized because a quaternion read back from Bullet's rotation matrix can carry rounding
// error.
Pose toPose(const btTransform& t) {
    return Pose{toGlm(t.getOrigin()), glm::normalize(toGlm(t.getRotation()))};
}

glm::mat3 toGlm(const btMatrix3x3& m) {
    // Bullet stores rows, glm columns.
    glm::mat3 out;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out[col][row] = m[row][col];
    return out;
}

} // namespace engine::physics_detail
