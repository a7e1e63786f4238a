#pragma once
// Triangle geometry: vertex positions, normals, texture coordinates and colours, and one index list per
// submesh (each submesh is drawn with its own material slot). Shared by renderers through
// std::shared_ptr; may be built on a worker thread, uploaded to the GPU lazily on the main thread.
//
// Front faces wind clockwise seen from the front (left-handed space, like the rest of the engine).

#include "platform/render/bounds.h"
#include "platform/render/gpu_handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Mesh {
public:
    static std::shared_ptr<Mesh> create(std::string name = {});

    std::string name;

    const std::vector<glm::vec3>& positions() const { return m_positions; }
    /// Replaces the vertices; normals, uvs and colours of another length and triangles that point past
    /// the new vertices are dropped. Recomputes bounds.
    void setPositions(std::vector<glm::vec3> positions);
    const std::vector<glm::vec3>& normals() const { return m_normals; }
    void setNormals(std::vector<glm::vec3> normals);
    const std::vector<glm::vec2>& uvs() const { return m_uvs; }
    void setUvs(std::vector<glm::vec2> uvs);
    const std::vector<glm::vec4>& colors() const { return m_colors; }
    void setColors(std::vector<glm::vec4> colors);

    int subMeshCount() const { return int(m_subMeshes.size()); }
    /// Grows or shrinks the list of submeshes (new ones are empty).
    void setSubMeshCount(int count);
    /// Triangle indices of one submesh, three per triangle. Indices past the vertex count and a count
    /// that is not a multiple of three are refused (false) and leave the submesh as it was.
    bool setTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
    std::size_t indexCount() const;

    /// Smooth normals from the triangles (area weighted), for meshes built without them.
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return m_bounds; }

    /// Bumped by every change; the GPU copy is refreshed when it differs.
    std::uint64_t version() const { return m_version; }
    GpuHandle* gpuHandle() const { return m_gpu.get(); }
    void setGpuHandle(std::unique_ptr<GpuHandle> handle) const { m_gpu = std::move(handle); }

private:
    std::vector<glm::vec3> m_positions;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uvs;
    std::vector<glm::vec4> m_colors;
    std::vector<std::vector<std::uint32_t>> m_subMeshes{1};
    Bounds m_bounds;
    std::uint64_t m_version = 1;
    mutable std::unique_ptr<GpuHandle> m_gpu;
};

} // namespace engine
