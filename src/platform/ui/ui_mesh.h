#pragma once
// What a graphic hands to the UI system when it is drawn: triangles in its own local space (canvas units,
// origin at its pivot) with the picture they sample. The UI system moves them to the screen, clips and
// batches them into the renderer's draw list. Used during the draw pass on the main thread only.

#include "platform/render/ui_draw_list.h"

#include <memory>
#include <span>

namespace engine {
class Texture;
class RenderTexture;
} // namespace engine

namespace engine::ui {

class UiTextures;

struct UiMaterial {
    std::shared_ptr<Texture> texture;             ///< null: plain white
    std::shared_ptr<RenderTexture> renderTexture; ///< sampled instead of `texture` when set
};

class UiMeshSink {
public:
    virtual ~UiMeshSink() = default;
    /// A triangle list; positions are local, colours final (straight alpha).
    virtual void addTriangles(const UiMaterial& material, std::span<const UiVertex> vertices) = 0;
};

struct UiDrawContext {
    float pixelsPerUnit = 1.0f; ///< screen pixels per local unit of the graphic being drawn
    double time = 0.0;          ///< unscaled seconds, for blinking carets
    UiTextures* textures = nullptr;
};

} // namespace engine::ui
