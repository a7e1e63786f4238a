#pragma once
// A render target: an 8-bit RGBA colour buffer and optionally a depth buffer, drawn into by cameras and
// blits, read back into textures, shown by UI images (the rear-view mirror). Shared through
// std::shared_ptr; temporary ones come from Renderer::getTemporary. Main thread only.
//
// Its texels live where they were last written: on the GPU after a GL draw or blit, on the CPU after a
// blit of the null backend. The GL backend uploads CPU texels before it draws on top of them or samples
// them, and reads back from the side that is newest; the CPU side is allocated on first use.

#include "platform/media/image.h"
#include "platform/render/gpu_handle.h"
#include "platform/render/texture.h"

#include <memory>
#include <string>

namespace engine {

class RenderTexture {
public:
    static constexpr int kMaxSize = 8192; ///< larger sizes are clamped to this

    enum class Residency { Cpu, Gpu };

    /// Sizes are clamped to 1 … kMaxSize; depthBits is 0 (no depth buffer) or 24.
    RenderTexture(int width, int height, int depthBits = 24);
    static std::shared_ptr<RenderTexture> create(int width, int height, int depthBits = 24);

    std::string name;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int depthBits() const { return m_depthBits; }
    FilterMode filterMode() const { return m_filter; }
    void setFilterMode(FilterMode mode) { m_filter = mode; }

    /// Where the newest texels are.
    Residency residency() const { return m_residency; }
    /// For backends: the texels were just written on this side.
    void markWritten(Residency side) const { m_residency = side; }

    /// The CPU copy of the colour buffer (rows top to bottom); a new one is transparent black. Backends
    /// bring it up to date before reading it; game code reads texels through Renderer::readPixels.
    Image& cpuPixels() const;
    bool hasCpuPixels() const { return !m_cpu.empty(); }

    GpuHandle* gpuHandle() const { return m_gpu.get(); }
    void setGpuHandle(std::unique_ptr<GpuHandle> handle) const { m_gpu = std::move(handle); }

private:
    int m_width;
    int m_height;
    int m_depthBits;
    FilterMode m_filter = FilterMode::Bilinear;
    mutable Residency m_residency = Residency::Cpu;
    mutable Image m_cpu;
    mutable std::unique_ptr<GpuHandle> m_gpu;
};

} // namespace engine
