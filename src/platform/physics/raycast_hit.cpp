/*
 * Forwards to the hit's collider, which must not be null.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"

namespace engine {

GameObject& RaycastHit::bodyObject() const {
    return collider->bodyObject();
}

} // namespace engine
