#pragma once
// The backend of headless runs: no GPU and no window. Cameras and overlays draw nothing, but blits and
// read-backs run on the CPU with the same sampling as the GL backend, so textures, materials and render
// targets behave as they do on screen. Owned by the Renderer.

#include "platform/render/render_backend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    explicit NullBackend(glm::ivec2 screenSize = {1280, 720});

    const char* name() const override { return "null"; }
    glm::ivec2 screenSize() const override { return m_screenSize; }
    void setScreenSize(glm::ivec2 size);

    void beginFrame() override {}
    void drawView(const RenderView&) override {}
    void drawOverlay(const UiDrawList&) override {}
    void endFrame() override {}

    void blit(const BlitSource& source, RenderTexture& target, const Material* material) override;
    Image readPixels(const RenderTexture& source, glm::ivec4 rect) override;

private:
    glm::ivec2 m_screenSize;
};

/// The read-back of a target whose texels are on the CPU; the GL backend uses it for such targets too.
Image cpuReadPixels(const RenderTexture& source, glm::ivec4 rect);

} // namespace engine
