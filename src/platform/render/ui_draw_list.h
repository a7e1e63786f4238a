#pragma once
// The 2D overlay the renderer draws after every camera: the UI toolkit fills a UiDrawList each frame
// through an OverlayPass it registers with the Renderer. Owned by the Renderer, filled and drawn on the
// main thread during the render hook.
//
// Positions are screen pixels with the origin at the bottom-left, y up. Colours are straight
// (not premultiplied) alpha: the GL backend blends src·a + dst·(1 − a), commands in list order, each
// vertex colour multiplied with its texture. The null backend builds the list and draws nothing.

#include <memory>
#include <optional>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Scene;
class Texture;
class RenderTexture;

struct UiVertex {
    glm::vec2 position; ///< screen pixels, origin bottom-left, y up
    glm::vec2 uv;       ///< (0, 0) the texture's bottom-left corner
    glm::u8vec4 color;  ///< straight alpha
};

struct UiDrawCommand {
    std::shared_ptr<Texture> texture;             ///< null: plain white
    std::shared_ptr<RenderTexture> renderTexture; ///< drawn instead of `texture` when set
    std::vector<UiVertex> vertices;               ///< triangle list
    std::optional<glm::ivec4> clip;               ///< x, y, width, height in pixels (origin bottom-left)
};

class UiDrawList {
public:
    std::vector<UiDrawCommand> commands;

    void add(UiDrawCommand command) { commands.push_back(std::move(command)); }
    void clear() { commands.clear(); }
};

// Something that draws on top of the 3D view (the UI canvases, the advert overlay). Registered with
// Renderer::addOverlay; called once per rendered frame after the cameras, by layer, then in order of
// registration.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void draw(Scene& scene, UiDrawList& list, glm::ivec2 screenSize) = 0;
};

} // namespace engine
