#pragma once
// Static batching: the meshes of objects marked static (GameObject::setStatic) merged, per material,
// layer, shadow flags and 120 m cell of the ground, into one world-space mesh each, drawn by a renderer on
// an object of its own, so that a town of a thousand shapes costs tens of draws. The scene builder
// calls batchStaticMeshes() once its static parts are made (on its thread, before the scene shows).
//
// The merged renderers stay in their objects, enabled, but the renderer skips them; each one's triangles
// are in its batch's index list only while it is enabled and its object active, so deactivating or
// destroying a merged object still takes it out of the picture (the list is rebuilt before the next
// frame). What moves must not be marked: a merged object keeps its pose of the moment it was merged.
// Transparent materials are not merged (they are drawn back to front one by one).

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class MeshRenderer;
class Mesh;
class Scene;

class StaticBatch : public Component {
public:
    const char* typeName() const override { return "StaticBatch"; }

    struct Source {
        Ref<MeshRenderer> renderer;
        std::uint32_t first = 0; ///< its triangles' place in the merged index list
        std::uint32_t count = 0;
    };

    std::size_t sourceCount() const { return m_sources.size(); }
    /// Marks the index list for a rebuild before the next frame (a source was enabled or disabled).
    void markDirty() { m_dirty = true; }
    bool dirty() const { return m_dirty; }
    /// Puts the triangles of the sources that are enabled and active in the drawn mesh.
    void rebuild();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend struct StaticBatcher;
    std::shared_ptr<Mesh> m_mesh;
    std::vector<std::uint32_t> m_indices; ///< every source's triangles, in source order
    std::vector<Source> m_sources;
    bool m_dirty = true;
};

/// Merges the static meshes of `scene` that are not merged yet; returns the number of batches made.
int batchStaticMeshes(Scene& scene);

} // namespace engine
