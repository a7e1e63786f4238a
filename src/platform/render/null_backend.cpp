/*
 * Carries out blits and pixel reads on the CPU, working on the images that render textures hold in
 * memory. blit() goes through cpuBlit(), which samples the source into a whole new image and
 * replaces the target's; cpuReadPixels() copies a rectangle out. Rectangles count rows from the
 * bottom while images store them from the top, so the read flips them.
 */
#include "platform/render/null_backend.h"

#include "platform/render/image_sampler.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {
namespace {

void cpuBlit(const BlitSource& source, RenderTexture& target, const Material* material) {
    SampleSource from;
    if (source.texture) {
        from = {&source.texture->pixels(), source.texture->filterMode(), source.texture->wrapMode()};
    } else if (source.renderTexture) {
        // Render targets sample clamped, as on the GPU.
        from = {&source.renderTexture->cpuPixels(), source.renderTexture->filterMode(), WrapMode::Clamp};
    } else {
        // Without a source the target keeps its pixels and its residency.
        return;
    }
    const glm::vec4 tint = material ? material->color() : glm::vec4(1);
    // blitImage() returns a finished picture before the assignment, so a target that is also the
    // source is read whole before it is replaced.
    target.cpuPixels() = blitImage(from, target.width(), target.height(), tint);
    target.markWritten(RenderTexture::Residency::Cpu);
}

} // namespace

// Each side is at least 1, so 0 × 600 becomes 1 × 600.
NullBackend::NullBackend(glm::ivec2 screenSize) : m_screenSize(glm::max(screenSize, glm::ivec2(1))) {}

void NullBackend::setScreenSize(glm::ivec2 size) {
    m_screenSize = glm::max(size, glm::ivec2(1));
}

void NullBackend::blit(const BlitSource& source, RenderTexture& target, const Material* material) {
    cpuBlit(source, target, material);
}

Image NullBackend::readPixels(const RenderTexture& source, glm::ivec4 rect) {
    return cpuReadPixels(source, rect);
}

Image cpuReadPixels(const RenderTexture& source, glm::ivec4 rect) {
    const Image& all = source.cpuPixels();
    Image out = Image::filled(rect.z, rect.w, Rgba{0, 0, 0, 0});
    if (out.empty())
        return out;
    for (int r = 0; r < rect.w; ++r) {
        // Output row r (from the top) is source row rect.y + rect.w − 1 − r from the bottom.
        const int sy = rect.y + rect.w - 1 - r;
        // Pixels outside the source stay transparent black from the fill.
        if (sy < 0 || sy >= all.height)
            continue;
        for (int c = 0; c < rect.z; ++c) {
            const int sx = rect.x + c;
            // For rect.y = 2 and rect.w = 3, r = 0 gives sy = 4, which in a source 10 high is
            // stored row 10 − 1 − 4 = 5.
            if (sx >= 0 && sx < all.width)
                out.setPixel(c, r, all.pixel(sx, all.height - 1 - sy));
        }
    }
    return out;
}

} // namespace engine
