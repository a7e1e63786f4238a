#pragma once
// The scene's list of what can be drawn: every enabled, active mesh renderer, camera and light, kept up
// to date by the components' enable and disable steps so that a frame never walks the object tree.
// A scene system (one per scene, destroyed with it); main thread.

#include "platform/core/scene_system.h"

#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Scene;
class StaticBatch;

class RenderRegistry : public SceneSystem {
public:
    explicit RenderRegistry(Scene&) {}

    /// In order of enabling.
    const std::vector<MeshRenderer*>& renderers() const { return m_renderers; }
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    const std::vector<Light*>& lights() const { return m_lights; }
    const std::vector<StaticBatch*>& staticBatches() const { return m_batches; }

    void add(MeshRenderer& r) { m_renderers.push_back(&r); }
    void remove(MeshRenderer& r) { std::erase(m_renderers, &r); }
    void add(Camera& c) { m_cameras.push_back(&c); }
    void remove(Camera& c) { std::erase(m_cameras, &c); }
    void add(Light& l) { m_lights.push_back(&l); }
    void remove(Light& l) { std::erase(m_lights, &l); }
    void add(StaticBatch& b) { m_batches.push_back(&b); }
    void remove(StaticBatch& b) { std::erase(m_batches, &b); }

private:
    std::vector<MeshRenderer*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<StaticBatch*> m_batches;
};

} // namespace engine
