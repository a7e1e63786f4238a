#pragma once
// An engine-wide service with hooks in the frame loop (input, downloads, rendering, audio). Services
// without per-frame work need not derive from it.

namespace engine {

class Scene;

class EngineService {
public:
    virtual ~EngineService() = default;
    /// First step of every frame (input is read here).
    virtual void beginFrame() {}
    /// After tweens: draw the active scene.
    virtual void render(Scene&) {}
    /// Last step of every frame, after deferred destruction.
    virtual void endFrame() {}
    /// The active scene is about to be destroyed.
    virtual void sceneUnloading(Scene&) {}
    /// A new scene has just become the active one.
    virtual void sceneActivated(Scene&) {}
};

} // namespace engine
