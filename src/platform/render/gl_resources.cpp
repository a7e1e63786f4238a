/*
 * Turns textures, meshes and render targets into GL objects the first time they are asked for and
 * keeps them up to date afterwards. glTexture, glMesh and glTarget share one path: look up the
 * handle stored on the resource, make the GL names if there is none, compare what the handle
 * recorded with the resource's current state, and upload when they differ. Handles hand their
 * names to the shared release queue when they die, and drain() deletes them later. Everything here
 * except queueing a name needs the GL context current, and the functions change GL bindings as
 * they go.
 */
#include "platform/render/gl_resources.h"

#include "platform/core/log.h"
#include "platform/media/block_compression.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <epoxy/gl.h>

namespace engine {
namespace {

/// GL puts texture row 0 at the bottom, Image at the top: rows are uploaded in reverse.
std::vector<std::uint8_t> bottomUpRows(const Image& image) {
    // The image must hold width × height × 4 bytes, since both offsets are worked out from its
    // dimensions. With a height of 3, row 0 lands in row 2 and row 1 stays where it is.
    std::vector<std::uint8_t> out(image.rgba.size());
    const std::size_t stride = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out.data() + std::size_t(image.height - 1 - y) * stride,
                    image.rgba.data() + std::size_t(y) * stride, stride);
    return out;
}

/// BC1 flipped upside down without decoding: block rows in reverse, and inside each block its four rows
/// of 2-bit indices (one byte each) in reverse. Exact only when the height is a multiple of 4.
std::vector<std::uint8_t> bottomUpBlocks(const std::vector<std::uint8_t>& blocks, int width, int height) {
    // Rounding up counts a partly filled block as a whole one: a width of 10 gives 3 blocks a row.
    const std::size_t perRow = std::size_t((width + 3) / 4) * kBc1BlockBytes;
    const std::size_t rows = std::size_t((height + 3) / 4);
    std::vector<std::uint8_t> out(blocks.size());
    for (std::size_t r = 0; r < rows; ++r) {
        const std::uint8_t* src = blocks.data() + r * perRow;
        std::uint8_t* dst = out.data() + (rows - 1 - r) * perRow;
        for (std::size_t b = 0; b < perRow; b += kBc1BlockBytes) {
            // The first four bytes are the block's two end colours, which do not depend on row
            // order, so they are copied as they are.
            std::memcpy(dst + b, src + b, 4);
            // Index bytes 4, 5, 6, 7 are taken from 7, 6, 5, 4, which turns the block's rows over
            // without touching the order inside a row.
            for (int i = 0; i < 4; ++i)
                dst[b + 4 + std::size_t(i)] = src[b + 7 - std::size_t(i)];
        }
    }
    return out;
}

// Works on whatever texture is bound to the active unit, so the caller must bind the handle's
// texture first. The handle remembers the last values set; its initial -1 matches no real setting
// and forces the first call through.
void setSampling(const Texture& texture, GlTextureHandle& h) {
    const int filter = int(texture.filterMode());
    const int wrap = int(texture.wrapMode());
    const int mipmaps = texture.mipmaps() ? 1 : 0;
    if (h.filter == filter && h.wrap == wrap && h.mipmaps == mipmaps)
        return;
    const bool point = texture.filterMode() == FilterMode::Point;
    // A texture uploaded as compressed blocks may get a mipmap filter here too; the maximum level
    // of 0 set by glTexture keeps it complete with its single level. Magnification has no mipmap
    // variants in GL.
    const GLint minFilter = mipmaps ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                                    : (point ? GL_NEAREST : GL_LINEAR);
    const GLint glWrap = texture.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap);
    h.filter = filter;
    h.wrap = wrap;
    h.mipmaps = mipmaps;
}

} // namespace

// The lists are swapped out under the lock and deleted after it is released, so a thread dropping
// a handle never waits for GL calls. Names queued in the meantime stay for the next drain.
void GlReleaseQueue::drain() {
    std::vector<std::uint32_t> t, b, v, f, r;
    {
        std::lock_guard lock(m_mutex);
        t.swap(m_textures);
        b.swap(m_buffers);
        v.swap(m_vertexArrays);
        f.swap(m_framebuffers);
        r.swap(m_renderbuffers);
    }
    if (!t.empty())
        glDeleteTextures(GLsizei(t.size()), t.data());
    if (!b.empty())
        glDeleteBuffers(GLsizei(b.size()), b.data());
    if (!v.empty())
        glDeleteVertexArrays(GLsizei(v.size()), v.data());
    if (!f.empty())
        glDeleteFramebuffers(GLsizei(f.size()), f.data());
    if (!r.empty())
        glDeleteRenderbuffers(GLsizei(r.size()), r.data());
}

// On a fallback return the name given back is not one this function has bound; otherwise the
// returned texture is left bound to the active unit.
std::uint32_t glTexture(const Texture& texture, const std::shared_ptr<GlReleaseQueue>& queue,
                        bool compressedUpload, std::uint32_t fallback) {
    auto* h = dynamic_cast<GlTextureHandle*>(texture.gpuHandle());
    if (!h) {
        // No handle is stored in this case, so a later call tries again once there are texels to
        // read.
        if (!texture.isReadable())
            return fallback;
        auto made = std::make_unique<GlTextureHandle>(queue);
        h = made.get();
        glGenTextures(1, &h->name);
        texture.setGpuHandle(std::move(made));
    }
    glBindTexture(GL_TEXTURE_2D, h->name);
    // A texture that is no longer readable skips the upload and keeps the texels GL already has.
    if (h->uploadedVersion != texture.appliedVersion() && texture.isReadable()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Blocks go up unchanged only when the flip is exact: a height of 64 qualifies, while 30
        // takes the RGBA path below.
        const bool blocks = texture.isCompressed() && compressedUpload && texture.height() % 4 == 0 &&
                            !texture.compressedBlocks().empty();
        if (blocks) {
            const auto flipped =
                bottomUpBlocks(texture.compressedBlocks(), texture.width(), texture.height());
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, texture.width(),
                                   texture.height(), 0, GLsizei(flipped.size()), flipped.data());
        } else {
            const Image& pixels = texture.pixels();
            // The version is not recorded here, so the upload is attempted again on the next call.
            if (!pixels.consistent())
                return fallback;
            const auto rows = bottomUpRows(pixels);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, rows.data());
        }
        // Compressed uploads carry one level only; such textures are drawn without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.mipmaps() && !blocks ? 1000 : 0);
        if (texture.mipmaps() && !blocks)
            glGenerateMipmap(GL_TEXTURE_2D);
        // Recorded only after the upload; clearing the filter makes setSampling apply all its
        // parameters again. The CPU copy may go only now, because the upload reads from it.
        h->uploadedVersion = texture.appliedVersion();
        h->filter = -1;
        if (texture.wantsCpuCopyReleased())
            texture.releaseCpuCopy();
    }
    setSampling(texture, *h);
    return h->name;
}

// The returned reference points into the handle owned by the mesh, so it must not be kept beyond
// that handle's life.
const GlMeshHandle& glMesh(const Mesh& mesh, const std::shared_ptr<GlReleaseQueue>& queue,
                           std::uint64_t& uploads) {
    auto* h = dynamic_cast<GlMeshHandle*>(mesh.gpuHandle());
    if (!h) {
        auto made = std::make_unique<GlMeshHandle>(queue);
        h = made.get();
        glGenVertexArrays(1, &h->vao);
        glGenBuffers(1, &h->vbo);
        glGenBuffers(1, &h->ibo);
        glBindVertexArray(h->vao);
        glBindBuffer(GL_ARRAY_BUFFER, h->vbo);
        // The index buffer binding is stored in the vertex array, so it has to be made while that
        // array is bound. The attribute pointers below likewise capture the vertex buffer bound at
        // this moment.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h->ibo);
        // position 3 floats, normal 3 floats, uv 2 floats, colour 4 bytes: 36 bytes a vertex.
        constexpr GLsizei stride = 36;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(3);
        // Normalised, so a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(32));
        mesh.setGpuHandle(std::move(made));
    }
    if (h->uploadedVersion == mesh.version())
        return *h;
    const auto& p = mesh.positions();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uvs();
    const auto& c = mesh.colors();
    std::vector<std::uint8_t> vertices(p.size() * 36);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Defaults for a mesh without matching arrays: a normal pointing up and a zero uv. An
        // array whose length differs from the positions is ignored as a whole.
        float f[8] = {p[i].x, p[i].y, p[i].z, 0, 1, 0, 0, 0};
        if (n.size() == p.size()) {
            f[3] = n[i].x;
            f[4] = n[i].y;
            f[5] = n[i].z;
        }
        if (uv.size() == p.size()) {
            f[6] = uv[i].x;
            f[7] = uv[i].y;
        }
        std::uint8_t rgba[4] = {255, 255, 255, 255};
        // Clamping comes first so that the byte cannot wrap; 0.5 becomes 127.5 and rounds to 128.
        if (c.size() == p.size())
            for (int k = 0; k < 4; ++k)
                rgba[k] = std::uint8_t(std::lround(std::clamp(c[i][k], 0.0f, 1.0f) * 255.0f));
        std::memcpy(vertices.data() + i * 36, f, 32);
        std::memcpy(vertices.data() + i * 36 + 32, rgba, 4);
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indexCount());
    h->subMeshStart.clear();
    h->subMeshCount.clear();
    // All submeshes share one index buffer. Two lists of 6 and 3 indices give starts 0 and 6 and
    // counts 6 and 3.
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        h->subMeshStart.push_back(std::uint32_t(indices.size()));
        const auto& tris = mesh.triangles(s);
        indices.insert(indices.end(), tris.begin(), tris.end());
        h->subMeshCount.push_back(std::uint32_t(tris.size()));
    }
    // On a refresh another vertex array may be bound, and the index upload below would then land
    // in that array's buffer. Binding this one also brings back its index buffer.
    glBindVertexArray(h->vao);
    glBindBuffer(GL_ARRAY_BUFFER, h->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    h->uploadedVersion = mesh.version();
    // Incremented before use, so with a counter starting at 0 the number 0 is left to handles that
    // were never filled.
    h->upload = ++uploads;
    return *h;
}

const GlTargetHandle& glTarget(const RenderTexture& target, const std::shared_ptr<GlReleaseQueue>& queue,
                               Log& log) {
    auto* h = dynamic_cast<GlTargetHandle*>(target.gpuHandle());
    if (!h) {
        // Making the target must not change where the caller is drawing.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        auto made = std::make_unique<GlTargetHandle>(queue);
        h = made.get();
        glGenTextures(1, &h->colour);
        glBindTexture(GL_TEXTURE_2D, h->colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The storage has a single level and GL's default minification filter expects mipmaps, so
        // the level range is cut to match.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenFramebuffers(1, &h->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, h->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, h->colour, 0);
        // The requested bit count only decides whether there is a depth buffer; its format is 24
        // bits either way.
        if (target.depthBits() > 0) {
            glGenRenderbuffers(1, &h->depth);
            glBindRenderbuffer(GL_RENDERBUFFER, h->depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, h->depth);
        }
        // The handle is kept even when incomplete, so the error is logged once per handle and not
        // at every use.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log.error("RENDER", "render target '" + target.name + "' is incomplete on this GPU");
        // Storage allocated without data has undefined contents; a new target starts as
        // transparent black.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | (h->depth ? GL_DEPTH_BUFFER_BIT : 0));
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        target.setGpuHandle(std::move(made));
    }
    glBindTexture(GL_TEXTURE_2D, h->colour);
    // Marking the target as GPU-resident stops the next call from uploading the same pixels over
    // what has been drawn since. Replacing the texels in place keeps the storage attached to the
    // framebuffer.
    if (target.residency() == RenderTexture::Residency::Cpu && target.hasCpuPixels()) {
        const auto rows = bottomUpRows(target.cpuPixels());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        rows.data());
        target.markWritten(RenderTexture::Residency::Gpu);
    }
    if (h->filter != int(target.filterMode())) {
        const GLint f = target.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        h->filter = int(target.filterMode());
    }
    return *h;
}

} // namespace engine
