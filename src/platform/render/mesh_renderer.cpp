/*
 * Keeps two parallel lists, the material slots and a flag per slot telling whether it is already
 * this renderer's own, which must stay equal in length. Shared setters clear the flags and own
 * setters raise them; materials() and material() go through makeOwn(), which copies a slot only
 * while its flag is clear. Enabling and disabling update the scene's RenderRegistry and mark the
 * batches holding this renderer dirty.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_registry.h"
#include "platform/render/static_batch.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : m_mesh(std::move(mesh)) {
    // Goes through the setter so that both lists gain their first entry, even for a null material.
    setSharedMaterial(std::move(material));
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_own.assign(m_materials.size(), false);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_own.push_back(false);
        return;
    }
    m_materials.front() = std::move(material);
    m_own.front() = false;
}

void MeshRenderer::makeOwn(std::size_t slot) {
    if (m_own[slot])
        return;
    // A null slot is flagged too, without a copy. A pointer taken earlier from sharedMaterials()
    // keeps referring to the old material.
    if (m_materials[slot])
        m_materials[slot] = Material::copy(*m_materials[slot]);
    m_own[slot] = true;
}

std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
    for (std::size_t i = 0; i < m_materials.size(); ++i)
        makeOwn(i);
    return m_materials;
}

void MeshRenderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_own.assign(m_materials.size(), true);
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (m_materials.empty())
        return nullptr;
    makeOwn(0);
    return m_materials.front();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    // Must come first: it creates slot 0 when the list is empty, and it clears the flag that is
    // raised next.
    setSharedMaterial(std::move(material));
    m_own.front() = true;
}

Bounds MeshRenderer::worldBounds() const {
    const glm::mat4 world = transform().localToWorldMatrix();
    if (!m_mesh)
        return Bounds{glm::vec3(world[3]), glm::vec3(0)};
    return m_mesh->bounds().transformed(world);
}

bool MeshRenderer::batched() const {
    return !m_batches.empty() && m_batches.front();
}

void MeshRenderer::batchesChanged() {
    // A reference that yields null is passed over.
    for (const Ref<StaticBatch>& batch : m_batches)
        if (StaticBatch* b = batch.get())
            b->markDirty();
}

void MeshRenderer::onEnable() {
    scene().system<RenderRegistry>().add(*this);
    batchesChanged();
}

void MeshRenderer::onDisable() {
    scene().system<RenderRegistry>().remove(*this);
    batchesChanged();
}

} // namespace engine
