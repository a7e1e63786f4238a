#pragma once
// A 2D picture with its pixels kept on the CPU (the game reads and paints them) and, once a GPU backend
// has drawn with it, a GPU copy behind an opaque handle. Shared by materials, UI images and the skin
// library through std::shared_ptr; used on the main thread (scene builders may create and fill textures
// on a worker thread, the GPU copy is made later on the main thread).
//
// Pixel coordinates put (0, 0) at the bottom-left texel, x to the right, y up; colours are floats 0..1,
// stored as 8-bit RGBA without any sRGB conversion.

#include "platform/media/image.h"
#include "platform/render/gpu_handle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    static constexpr int kMaxSize = 16384; ///< larger sizes are clamped to this

    /// A texture of opaque white texels. Sizes below 1 are clamped to 1, above kMaxSize to kMaxSize.
    static std::shared_ptr<Texture> create(int width, int height);
    /// A texture holding `image`. An inconsistent or empty image gives a 1 × 1 opaque white texture.
    static std::shared_ptr<Texture> fromImage(Image image);
    /// A compressed texture holding BC1 `blocks` of a `width` × `height` picture (as compressedBlocks()
    /// gives them), as if compress() had made them; null when the sizes are out of range or the blocks
    /// are not bc1Size(width, height) bytes.
    static std::shared_ptr<Texture> fromBc1(int width, int height, std::vector<std::uint8_t> blocks);

    std::string name; ///< what the game shows and looks up (the livery's company name)

    int width() const { return m_width; }
    int height() const { return m_height; }

    /// The texel at (x, y); coordinates outside the texture wrap or clamp by the wrap mode.
    glm::vec4 getPixel(int x, int y) const;
    /// Bilinear sample at texture coordinates (u, v) in 0..1, (0, 0) the bottom-left corner, following
    /// the wrap mode; the same arithmetic the CPU blit uses.
    glm::vec4 getPixelBilinear(float u, float v) const;
    /// Writes one texel (components clamped to 0..1, rounded to 8 bits); outside the texture it does
    /// nothing. A compressed texture becomes uncompressed again. Call apply() to show the change on GPU.
    void setPixel(int x, int y, glm::vec4 colour);

    /// Copies `block` into the texels with its bottom-left corner at (x, y) (like reading a render target
    /// back into part of the texture); parts outside the texture are cut off. Call apply() to upload.
    void writePixels(int x, int y, const Image& block);

    /// The CPU copy, rows from top to bottom as in Image. For a compressed texture this is the decoded
    /// BC1 data, made on first call and kept (it then counts in byteSize()).
    const Image& pixels() const;
    /// Replaces size and texels (like decoding a file into the texture) and applies. An inconsistent
    /// image is refused and leaves the texture as it was; the result says which happened.
    bool setPixels(Image image);

    /// Marks the CPU texels for upload before the next draw. With `makeNoLongerReadable` the GPU backend
    /// drops the CPU copy after uploading; the null backend keeps it, since it has nothing else.
    void apply(bool makeNoLongerReadable = false);
    /// BC1 block compression (alpha is dropped). The texture keeps the blocks as its CPU copy; reads
    /// decode them, so read-back works without a GPU. Applies. False when there is nothing to compress.
    bool compress();
    bool isCompressed() const { return m_compressed; }
    /// The BC1 blocks of a compressed texture, rows of 4 × 4 blocks from top to bottom; empty otherwise.
    const std::vector<std::uint8_t>& compressedBlocks() const { return m_blocks; }

    /// Bytes held on the CPU: texels, BC1 blocks and the decoded copy of a compressed texture.
    std::size_t byteSize() const;
    /// False once a GPU backend has dropped the CPU copy after apply(true).
    bool isReadable() const { return m_readable; }

    FilterMode filterMode() const { return m_filter; }
    void setFilterMode(FilterMode mode);
    WrapMode wrapMode() const { return m_wrap; }
    void setWrapMode(WrapMode mode);
    bool mipmaps() const { return m_mipmaps; }
    void setMipmaps(bool on);

    /// Bumped by every change of texels, size or sampling; lets a backend see what changed.
    std::uint64_t version() const { return m_version; }
    /// The version that apply() (or setPixels / compress) last made current: what the GPU should hold.
    std::uint64_t appliedVersion() const { return m_appliedVersion; }

    /// For backends: the GPU object behind this texture (null until one was made).
    GpuHandle* gpuHandle() const { return m_gpu.get(); }
    void setGpuHandle(std::unique_ptr<GpuHandle> handle) const { m_gpu = std::move(handle); }
    /// For the GPU backend after an upload requested with makeNoLongerReadable.
    void releaseCpuCopy() const;
    bool wantsCpuCopyReleased() const { return m_dropAfterUpload; }

    Texture(int width, int height); ///< prefer create(); public for std::make_shared

private:
    const Image& readable() const;

    int m_width = 1;
    int m_height = 1;
    mutable Image m_pixels; ///< texels; for a compressed texture the decoded copy, made on demand
    mutable std::vector<std::uint8_t> m_blocks; ///< BC1 data of a compressed texture
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Repeat;
    bool m_mipmaps = false;
    bool m_compressed = false;
    mutable bool m_readable = true;
    bool m_dropAfterUpload = false;
    std::uint64_t m_version = 1;
    std::uint64_t m_appliedVersion = 1;
    mutable std::unique_ptr<GpuHandle> m_gpu;
};

} // namespace engine
