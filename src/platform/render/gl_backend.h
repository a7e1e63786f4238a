#pragma once
// The OpenGL 3.3 core backend: a forward renderer. Per camera: the sun's shadow maps (the static shapes'
// baked one, kept, and the moving casters' one, see baked_shadow.h), opaque surfaces
// front to back (Standard lit with main texture, colour and the emission map under _EMISSION; Unlit),
// the sky, then transparent surfaces back to front; fog on all surfaces. Then the 2D overlay with
// straight-alpha blending and scissor clips. Blits and read-backs run on the GPU. Owned by the Renderer;
// needs the Window's context current and must be destroyed before the Window.

#include "platform/render/render_backend.h"

#include <memory>

namespace engine {

class Log;
class Window;

class GlBackend : public RenderBackend {
public:
    GlBackend(Log& log, Window& window);
    ~GlBackend() override;

    const char* name() const override { return "gl33"; }
    glm::ivec2 screenSize() const override;
    std::string device() const override;

    void beginFrame() override;
    void drawView(const RenderView& view) override;
    void drawOverlay(const UiDrawList& list) override;
    void endFrame() override;
    BackendCounts counts() const override;

    void setSceneSize(glm::ivec2 size) override;

    void blit(const BlitSource& source, RenderTexture& target, const Material* material) override;
    Image readPixels(const RenderTexture& source, glm::ivec4 rect) override;

    /// False when a shader failed to build (the log says why); nothing is drawn then.
    bool ready() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace engine
