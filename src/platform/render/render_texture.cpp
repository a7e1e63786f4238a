/*
 * Fixes size and depth at construction, but allocates the CPU colour buffer only when cpuPixels()
 * is first called.
 */
#include "platform/render/render_texture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : m_width(std::clamp(width, 1, kMaxSize)), m_height(std::clamp(height, 1, kMaxSize)),
      m_depthBits(depthBits > 0 ? 24 : 0) {}

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, int depthBits) {
    return std::make_shared<RenderTexture>(width, height, depthBits);
}

Image& RenderTexture::cpuPixels() const {
    // m_cpu is mutable, so even a const target can allocate here.
    if (m_cpu.empty())
        m_cpu = Image::filled(m_width, m_height, Rgba{0, 0, 0, 0});
    return m_cpu;
}

} // namespace engine
