/*
 * Registers the collider with its scene's PhysicsWorld while it is enabled and passes changes on
 * to that world; while unregistered, changes are only stored.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace engine {

void Collider::onEnable() {
    scene().system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    if (m_world)
        m_world->removeCollider(*this);
}

void Collider::onDestroy() {
    if (m_world)
        m_world->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (m_world)
        m_world->colliderChanged(*this);
}

// A rebuild is needed although the geometry stays: solids join their body's compound, triggers get
// an object of their own.
void Collider::setTrigger(bool on) {
    if (m_isTrigger == on)
        return;
    m_isTrigger = on;
    shapeChanged();
}

void Collider::setCenter(glm::vec3 local) {
    m_center = local;
    shapeChanged();
}

GameObject& Collider::bodyObject() const {
    Rigidbody* body = attachedRigidbody();
    return body ? body->gameObject() : gameObject();
}

} // namespace engine
