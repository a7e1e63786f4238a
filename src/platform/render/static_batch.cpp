/*
 * Gathers the geometry of static renderers into groups, turns each group into one mesh on an
 * object of its own, and later filters that mesh by which renderers are still active.
 * batchStaticMeshes drives a StaticBatcher: walk descends from the roots and add appends
 * world-space vertices and indices to a group, then finish creates the objects. Each group records
 * which index range came from which renderer. StaticBatch keeps the full index list and these
 * ranges, so rebuild can leave triangles out and put them back without touching the vertices.
 */
#include "platform/render/static_batch.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registry.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

/// Merged meshes are cut along a grid of this size on the ground, so that a camera or the sun's shadow
/// map still leaves out what is far away.
constexpr float kCellSize = 120.0f;

} // namespace

// Holds the state of one batching run. All calls to walk must come before finish, which moves the
// vertex and index arrays out of the groups and so can run only once.
struct StaticBatcher {
    using Key = std::tuple<const Material*, int, bool, bool, int, int>;
    struct Group {
        std::shared_ptr<Material> material;
        int layer = 0;
        bool castShadows = true, receiveShadows = true;
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> uvs;
        std::vector<glm::vec4> colors;
        std::vector<std::uint32_t> indices;
        std::vector<StaticBatch::Source> sources;
    };

    Scene& scene;
    std::map<Key, Group> groups; ///< ordered, so that the batches come out the same on every build

    // A sub-mesh with no material or no triangles is passed over without ruling out the renderer,
    // but one transparent sub-mesh rules out all of it. Opaque, empty, opaque gives true; opaque,
    // transparent gives false; nothing but empty sub-meshes gives false.
    static bool mergeable(const MeshRenderer& r) {
        const Mesh* mesh = r.mesh().get();
        if (!r.enabled() || r.batched() || !mesh || mesh->positions().empty())
            return false;
        bool any = false;
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const auto slot = std::size_t(s);
            if (slot >= r.sharedMaterials().size() || !r.sharedMaterials()[slot] ||
                mesh->triangles(s).empty())
                continue;
            // A transparent part must stay a draw of its own, sorted back to front; so must its renderer.
            if (r.sharedMaterials()[slot]->isTransparent())
                return false;
            any = true;
        }
        return any;
    }

    // The mark is inherited: below a static object, children are merged even if they are not
    // marked themselves. An inactive object or an existing batch ends the descent, so its whole
    // subtree is left out.
    void walk(GameObject& o, bool marked) {
        if (!o.activeSelf() || o.getComponent<StaticBatch>())
            return;
        marked = marked || o.isStatic();
        if (marked)
            for (MeshRenderer* r : o.getComponents<MeshRenderer>())
                if (mergeable(*r))
                    add(*r);
        for (const auto& child : o.children())
            walk(*child, marked);
    }

    void add(MeshRenderer& r) {
        const Mesh& mesh = *r.mesh();
        const glm::mat4 model = r.transform().localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        // With scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        // A mirroring transform turns the winding over; the merged triangles are wound back.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        // The centre of the world bounds picks one cell for the whole renderer, so a mesh across a
        // cell border is not split. floor is needed for negative positions: x = -30 gives -0.25
        // and cell -1, where a plain cast would give 0 and make that cell twice as wide.
        const glm::vec3 centre = mesh.bounds().transformed(model).center;
        const int cellX = int(std::floor(centre.x / kCellSize));
        const int cellZ = int(std::floor(centre.z / kCellSize));
        const int layer = r.gameObject().layer();
        const auto& positions = mesh.positions();
        const auto& normals = mesh.normals();
        const auto& uvs = mesh.uvs();
        const auto& colors = mesh.colors();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto slot = std::size_t(s);
            const auto& triangles = mesh.triangles(s);
            if (slot >= r.sharedMaterials().size() || !r.sharedMaterials()[slot] || triangles.empty())
                continue;
            const auto& material = r.sharedMaterials()[slot];
            Group& g = groups[{material.get(), layer, r.castShadows, r.receiveShadows, cellX, cellZ}];
            g.material = material;
            g.layer = layer;
            g.castShadows = r.castShadows;
            g.receiveShadows = r.receiveShadows;
            // Each sub-mesh brings a copy of all the mesh's vertices, so its indices stay valid
            // once this offset is added. With 500 vertices already in the group, index 3 becomes
            // 503.
            const auto base = std::uint32_t(g.positions.size());
            for (std::size_t v = 0; v < positions.size(); ++v) {
                g.positions.push_back(glm::vec3(model * glm::vec4(positions[v], 1)));
                // An attribute whose count differs from the positions is replaced by a default for
                // every vertex. This keeps the group's four vertex arrays equally long, which the
                // shared indices rely on.
                const glm::vec3 n = normals.size() == positions.size() ? normals[v] : glm::vec3(0, 1, 0);
                const glm::vec3 world = normalMatrix * n;
                const float length = glm::length(world);
                g.normals.push_back(length > 0 ? world / length : glm::vec3(0, 1, 0));
                g.uvs.push_back(uvs.size() == positions.size() ? uvs[v] : glm::vec2(0));
                g.colors.push_back(colors.size() == positions.size() ? colors[v] : glm::vec4(1));
            }
            const auto first = std::uint32_t(g.indices.size());
            // One or two indices left over after the last full triangle are dropped. When
            // mirrored, the corners 0, 1, 2 are written as 0, 2, 1.
            for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
                g.indices.push_back(base + triangles[t]);
                g.indices.push_back(base + triangles[t + (mirrored ? 2 : 1)]);
                g.indices.push_back(base + triangles[t + (mirrored ? 1 : 2)]);
            }
            // The range is counted in the group's list, not the mesh's: 12 indices added after 300
            // are recorded as first 300, count 12. A renderer gets one source per merged sub-mesh,
            // so it can appear in several batches or more than once in the same one.
            g.sources.push_back({Ref<MeshRenderer>(&r), first, std::uint32_t(g.indices.size()) - first});
        }
    }

    int finish() {
        for (auto& [key, g] : groups) {
            auto mesh = Mesh::create("StaticBatch");
            mesh->setPositions(std::move(g.positions));
            mesh->setNormals(std::move(g.normals));
            mesh->setUvs(std::move(g.uvs));
            mesh->setColors(std::move(g.colors));
            // The indices are passed here without a move because the batch takes them below as its
            // full list. The mesh's own list may shrink later, while m_indices must stay complete
            // for the source ranges to hold.
            mesh->setTriangles(g.indices);
            GameObject& o = scene.createObject("StaticBatch");
            o.setLayer(g.layer);
            auto& renderer = o.addComponent<MeshRenderer>(mesh, g.material);
            renderer.castShadows = g.castShadows;
            renderer.receiveShadows = g.receiveShadows;
            auto& batch = o.addComponent<StaticBatch>();
            // The batch and its renderer share this mesh, so the triangles rebuild sets are the
            // ones drawn. The move has to follow addComponent, which still needs the pointer.
            batch.m_mesh = std::move(mesh);
            batch.m_indices = std::move(g.indices);
            batch.m_sources = std::move(g.sources);
            // The mesh already holds every source's triangles, so no first rebuild is needed.
            batch.m_dirty = false;
            for (const StaticBatch::Source& source : batch.m_sources)
                source.renderer.get()->m_batches.push_back(Ref<StaticBatch>(&batch));
        }
        return int(groups.size());
    }
};

// Joins the ranges of the active sources in their order. With ranges (0, 6), (6, 3) and (9, 6) and
// the middle source disabled, 12 indices remain. A source whose renderer is gone yields null and
// is left out in the same way.
void StaticBatch::rebuild() {
    m_dirty = false;
    std::vector<std::uint32_t> drawn;
    drawn.reserve(m_indices.size());
    for (const Source& source : m_sources)
        if (const MeshRenderer* r = source.renderer.get(); r && r->isActiveAndEnabled())
            drawn.insert(drawn.end(), m_indices.begin() + source.first,
                         m_indices.begin() + source.first + source.count);
    // Setting the triangles only when the list differs spares the mesh a change when, say, a
    // source was switched off and on again between two rebuilds.
    if (m_mesh && drawn != m_mesh->triangles(0))
        m_mesh->setTriangles(std::move(drawn));
}

void StaticBatch::onEnable() {
    scene().system<RenderRegistry>().add(*this);
}

void StaticBatch::onDisable() {
    scene().system<RenderRegistry>().remove(*this);
}

int batchStaticMeshes(Scene& scene) {
    StaticBatcher batcher{scene, {}};
    // Roots are walked by index: the batches made at the end are roots too, and are not walked.
    const std::size_t roots = scene.roots().size();
    for (std::size_t i = 0; i < roots; ++i)
        batcher.walk(*scene.roots()[i], false);
    // Objects are created only after the walk has ended, so the child lists it iterates over do
    // not change under it. If nothing could be merged there are no groups, and the result is 0.
    return batcher.finish();
}

} // namespace engine
