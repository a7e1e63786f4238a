#pragma once
// A per-scene service (the physics world, the tween runner): created on first use by Scene::system<T>(),
// stepped by the frame loop, destroyed with its scene after every object of the scene.

namespace engine {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// After the behaviours' fixed updates of each 0.02 s step.
    virtual void fixedStep(float) {}
    /// After late update, before rendering (tweens run here).
    virtual void lateFrame(float) {}
};

} // namespace engine
