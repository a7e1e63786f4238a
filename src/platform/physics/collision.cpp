/*
 * Answers both questions through the other collider, so `collider` must not be null.
 */
#include "platform/physics/collision.h"

#include "platform/physics/collider.h"

namespace engine {

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

GameObject& Collision::bodyObject() const {
    return collider->bodyObject();
}

} // namespace engine
