#pragma once
// The common part of every collider: solid or trigger, a centre, and the rigid body it belongs to. A
// collider is compounded into the nearest enabled Rigidbody on its object or above it (keeping its pose
// relative to that body) or, without one, stands in the world as a static collider whose transform is
// followed. It takes part in the scene's PhysicsWorld from onEnable to onDisable; a disabled or destroyed
// collider first gets its pending trigger leaves.

#include "platform/core/component.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/rigidbody.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;
class ContactTracker;

class Collider : public Component {
public:
    const char* typeName() const override { return "Collider"; }

    /// A trigger reports enter and leave but pushes nothing and is not hit by ray casts.
    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool on);
    /// Offset of the shape in the object's space.
    glm::vec3 center() const { return m_center; }
    void setCenter(glm::vec3 local);

    /// The body this collider is part of, once the world has placed it; null for a static collider.
    Rigidbody* attachedRigidbody() const { return m_attached.get(); }
    /// The object of the attached body, else the collider's own object: "what was hit".
    GameObject& bodyObject() const;

    /// The geometry the world builds, in the collider's own space.
    virtual ColliderShape shape() const = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// Subclasses call this after a change of their size, so that the world rebuilds the shape.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool m_isTrigger = false;
    glm::vec3 m_center{0};
    Ref<Rigidbody> m_attached;
    PhysicsWorld* m_world = nullptr; ///< set while registered; the world outlives every collider
    std::uint64_t m_physicsId = 0;   ///< this registration's number in the world; 0 while not registered
};

} // namespace engine
