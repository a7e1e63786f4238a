#pragma once
// The tween runner of one scene. Steps every tween once per frame after late update; tweens on the same
// transform run side by side and the one updated last wins. A write that a later tween of the same frame
// overwrites before anything can read it is not computed at all, and a tween that a newer one on the same
// channel would overwrite in every frame left to it (a car that starts a new turn every step) ends when
// the newer one starts, as long as it calls nothing at its end and nothing between the two reads it.
// Reach it with Tweens:: or scene.system<TweenSystem>().

#include "platform/core/scene_system.h"
#include "platform/tween/tween.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

// The Tween& each call returns is for setting the tween up at once (ease, completion); it must not be kept
// beyond the current frame, as finished tweens are freed in the tween step.
class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene&) {}

    /// Moves the world position to `target`.
    Tween& move(GameObject& o, glm::vec3 target, float duration);
    Tween& moveLocal(GameObject& o, glm::vec3 target, float duration);
    /// Turns the local rotation to the given Euler angles (degrees), the short way round.
    Tween& rotateLocal(GameObject& o, glm::vec3 eulerDegrees, float duration);
    /// Turns the object so that its forward axis points at `point`, keeping `up` as up.
    Tween& lookAt(GameObject& o, glm::vec3 point, float duration, glm::vec3 up = glm::vec3(0, 1, 0));

    /// Ends every tween of `o` without completing them.
    void kill(GameObject& o);
    std::size_t count() const { return m_tweens.size(); }
    std::size_t count(const GameObject& o) const;

    void lateFrame(float dt) override;

private:
    Tween& add(std::unique_ptr<Tween> t);
    /// Ends the running tween that `newer` overwrites in every frame it has left, if there is one.
    void retireOverwritten(const Tween& newer);
    /// Whether `o` is a strict descendant of `ancestor`.
    static bool isBelow(const GameObject* o, const GameObject& ancestor);
    void findOverwritten(float dt);

    std::vector<std::unique_ptr<Tween>> m_tweens;
    std::vector<bool> m_overwritten; ///< per tween this frame: a later one writes the same over it unseen
    std::unordered_map<const GameObject*, unsigned> m_laterWrites; ///< scratch of findOverwritten
};

/// Shorthands that find the object's scene's tween system.
namespace Tweens {
Tween& move(GameObject& o, glm::vec3 target, float duration);
Tween& moveLocal(GameObject& o, glm::vec3 target, float duration);
Tween& rotateLocal(GameObject& o, glm::vec3 eulerDegrees, float duration);
Tween& lookAt(GameObject& o, glm::vec3 point, float duration, glm::vec3 up = glm::vec3(0, 1, 0));
} // namespace Tweens

} // namespace engine
