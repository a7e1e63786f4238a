#pragma once
// The GPU side of textures, meshes and render targets for the GL backend: the handles kept behind each
// resource and the functions that upload or refresh them. Handles may die on any thread (a scene built
// on a worker dropping a texture); they pass their GL names to a shared release queue, which the
// backend empties on the main thread at the start of each frame. Internal to the GL backend.

#include "platform/render/gpu_handle.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Log;
class Mesh;
class RenderTexture;
class Texture;

// GL names waiting for the main thread; shared by the backend and every handle it made, so a handle
// that outlives the backend (and its context) only leaves names in a queue nobody empties.
class GlReleaseQueue {
public:
    void textures(std::uint32_t name) { push(m_textures, name); }
    void buffers(std::uint32_t name) { push(m_buffers, name); }
    void vertexArrays(std::uint32_t name) { push(m_vertexArrays, name); }
    void framebuffers(std::uint32_t name) { push(m_framebuffers, name); }
    void renderbuffers(std::uint32_t name) { push(m_renderbuffers, name); }
    /// Deletes everything queued; main thread, with the context current.
    void drain();

private:
    void push(std::vector<std::uint32_t>& list, std::uint32_t name) {
        if (name == 0)
            return;
        std::lock_guard lock(m_mutex);
        list.push_back(name);
    }
    std::mutex m_mutex;
    std::vector<std::uint32_t> m_textures, m_buffers, m_vertexArrays, m_framebuffers, m_renderbuffers;
};

struct GlTextureHandle : GpuHandle {
    explicit GlTextureHandle(std::shared_ptr<GlReleaseQueue> q) : queue(std::move(q)) {}
    ~GlTextureHandle() override { queue->textures(name); }
    std::shared_ptr<GlReleaseQueue> queue;
    std::uint32_t name = 0;
    std::uint64_t uploadedVersion = 0; ///< the texture's appliedVersion() last uploaded
    int filter = -1, wrap = -1, mipmaps = -1;
};

struct GlMeshHandle : GpuHandle {
    explicit GlMeshHandle(std::shared_ptr<GlReleaseQueue> q) : queue(std::move(q)) {}
    ~GlMeshHandle() override {
        queue->vertexArrays(vao);
        queue->buffers(vbo);
        queue->buffers(ibo);
    }
    std::shared_ptr<GlReleaseQueue> queue;
    std::uint32_t vao = 0, vbo = 0, ibo = 0;
    std::uint64_t uploadedVersion = 0;
    std::uint64_t upload = 0; ///< the backend's number of the upload that filled the buffers, unique to it
    std::vector<std::uint32_t> subMeshStart; ///< first index of each submesh in the index buffer
    std::vector<std::uint32_t> subMeshCount;
};

struct GlTargetHandle : GpuHandle {
    explicit GlTargetHandle(std::shared_ptr<GlReleaseQueue> q) : queue(std::move(q)) {}
    ~GlTargetHandle() override {
        queue->framebuffers(fbo);
        queue->textures(colour);
        queue->renderbuffers(depth);
    }
    std::shared_ptr<GlReleaseQueue> queue;
    std::uint32_t fbo = 0, colour = 0, depth = 0;
    int filter = -1;
};

/// The GL texture for `texture`, uploaded if its applied texels changed. `fallback` (a white texel) when
/// the texture has no texels to give.
std::uint32_t glTexture(const Texture& texture, const std::shared_ptr<GlReleaseQueue>& queue,
                        bool compressedUpload, std::uint32_t fallback);
/// The mesh's buffers, refreshed if the mesh changed; `uploads` counts the backend's uploads, so that the
/// handle's number tells one filling of any mesh from every other.
const GlMeshHandle& glMesh(const Mesh& mesh, const std::shared_ptr<GlReleaseQueue>& queue,
                           std::uint64_t& uploads);
/// The framebuffer of `target`, made on first use; when the CPU side holds the newest texels they are
/// uploaded first, so drawing on top keeps them.
const GlTargetHandle& glTarget(const RenderTexture& target, const std::shared_ptr<GlReleaseQueue>& queue,
                               Log& log);

} // namespace engine
