#pragma once
// Draws a mesh at its object's transform, submesh i with material slot i. A component; the renderer
// finds it through the scene's RenderRegistry while it is enabled and its object active.
//
// Material slots follow the usual engine rule: sharedMaterials() are the slots as given (often shared
// with other renderers); materials() makes each slot this renderer's own copy the first time it is read,
// so that changing it changes only this renderer. Slots given through setMaterials() count as its own.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/bounds.h"

#include <memory>
#include <vector>

namespace engine {

class Material;
class Mesh;
class StaticBatch;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const char* typeName() const override { return "MeshRenderer"; }

    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Slot 0 as given, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);

    /// The renderer's own instances, one per slot (copies made on first read; null slots stay null).
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Slot 0 as this renderer's own instance, or null.
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> material);

    bool castShadows = true;
    bool receiveShadows = true;

    /// The mesh's bounds carried into the world by the object's transform (empty box at the object's
    /// position without a mesh).
    Bounds worldBounds() const;

    /// Merged into static batches (see static_batch.h), which draw it; the renderer skips it then.
    bool batched() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend struct StaticBatcher;
    void makeOwn(std::size_t slot);
    void batchesChanged();

    std::shared_ptr<Mesh> m_mesh;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_own;                 ///< per slot: already this renderer's own instance
    std::vector<Ref<StaticBatch>> m_batches; ///< the batches holding its submeshes, if merged
};

} // namespace engine
