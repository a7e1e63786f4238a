#pragma once
// Internal to the physics module: conversions between glm and Bullet's vector types, for the .cpp files
// that include Bullet. Bullet's types are only declared here.

#include "platform/physics/physics_world_impl.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btMatrix3x3;
class btQuaternion;
class btTransform;
class btVector3;

namespace engine::physics_detail {

btVector3 toBullet(glm::vec3 v);
btQuaternion toBullet(glm::quat q);
btTransform toBullet(const Pose& pose);
glm::vec3 toGlm(const btVector3& v);
glm::quat toGlm(const btQuaternion& q);
Pose toPose(const btTransform& t);
glm::mat3 toGlm(const btMatrix3x3& m);

} // namespace engine::physics_detail
