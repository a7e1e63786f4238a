#pragma once
// The interface between the Renderer (which culls, sorts and keeps the render-target pool) and the code
// that draws: the GL 3.3 backend and the null backend. Owned by the Renderer; every call comes from
// the main thread, beginFrame … endFrame bracketing one frame's views and overlay.

#include "platform/media/image.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;
class RenderTexture;
class Texture;
class UiDrawList;
struct RenderView;

/// What a backend handed the driver since its last beginFrame.
struct BackendCounts {
    int drawCalls = 0;
    int stateChanges = 0; ///< program, vertex array, texture, buffer range, target and material switches
    int bakedTiles =
        0; ///< tiles of the static shapes' shadow drawn (a scene's first frames, a camera moving on)
    int movingShadowMaps = 0; ///< moving casters' shadow maps drawn
};

struct BlitSource {
    const Texture* texture = nullptr; ///< one of the two is set
    const RenderTexture* renderTexture = nullptr;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual const char* name() const = 0;
    /// What draws: the GL driver's renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty without a GPU API.
    virtual std::string device() const { return {}; }
    /// Pixels of the screen the cameras without a target draw into.
    virtual glm::ivec2 screenSize() const = 0;

    /// The pixels that the cameras drawing to the screen draw at, scaled to the screen afterwards; the
    /// screen's own size (or 0 × 0) draws straight to it. Called before each frame's beginFrame.
    virtual void setSceneSize(glm::ivec2 size) { (void)size; }

    virtual void beginFrame() = 0;
    virtual void drawView(const RenderView& view) = 0;
    virtual void drawOverlay(const UiDrawList& list) = 0;
    virtual void endFrame() = 0;
    virtual BackendCounts counts() const { return {}; }

    /// Draws `source` over the whole of `target`, each texel times the material's colour (white without
    /// one). May run outside a frame.
    virtual void blit(const BlitSource& source, RenderTexture& target, const Material* material) = 0;
    /// Texels of `rect` (x, y from the bottom-left, width, height; inside the target) as an image with
    /// rows from top to bottom.
    virtual Image readPixels(const RenderTexture& source, glm::ivec4 rect) = 0;
};

} // namespace engine
