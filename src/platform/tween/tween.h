#pragma once
// One running tween: moves or turns one object's transform from where it was when the tween started to
// a target over a duration. Tweens live in their scene's TweenSystem and die with the scene or with
// their object; a tween whose object is gone ends without calling its completion.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Tween {
public:
    enum class Kind { Position, LocalPosition, LocalRotation, LookAt };

    Tween(Kind kind, GameObject& target, float duration);

    Tween& setEase(Ease ease) {
        m_ease = ease;
        return *this;
    }
    /// Called once, right after the tween has put its target at the end value.
    Tween& onComplete(std::function<void()> fn) {
        m_onComplete = std::move(fn);
        return *this;
    }
    void kill() { m_killed = true; }
    bool finished() const { return m_finished || m_killed; }
    Kind kind() const { return m_kind; }
    GameObject* target() const { return m_target.get(); }
    float duration() const { return m_duration; }

private:
    friend class TweenSystem;
    /// Advances by dt and, with `apply`, writes the transform; false once the tween is over.
    bool advance(float dt, bool apply = true);
    /// Whether advancing by dt ends the tween (and calls its completion).
    bool endsWithin(float dt) const;
    void write(Transform& transform, float t) const;
    /// Position and local position write one channel of the transform, the two rotations the other.
    bool writesRotation() const { return m_kind == Kind::LocalRotation || m_kind == Kind::LookAt; }
    /// World position and look-at read the parent's pose to write their own.
    bool readsParent() const { return m_kind == Kind::Position || m_kind == Kind::LookAt; }

    Kind m_kind;
    Ref<GameObject> m_target;
    float m_duration;
    float m_elapsed = 0;
    Ease m_ease = Ease::OutQuad;
    std::function<void()> m_onComplete;
    bool m_finished = false;
    bool m_killed = false;
    glm::vec3 m_fromPosition{0}, m_toPosition{0};
    glm::quat m_fromRotation{1, 0, 0, 0}, m_toRotation{1, 0, 0, 0};
};

} // namespace engine
