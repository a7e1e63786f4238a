#pragma once
// A picture in a rectangle: a texture, a render target (the rear-view mirror) or, with neither, a plain
// colour, optionally with rounded corners. Simple, nine-slice, or filled part-way (a loading bar, a
// gauge). The game assigns the fields directly (`image->fillAmount = 0.5f`).

#include "platform/ui/graphic.h"

#include <memory>

#include <glm/vec4.hpp>

namespace engine {
class Texture;
class RenderTexture;
} // namespace engine

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    /// 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;

    std::shared_ptr<Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    /// Fits the picture inside the rectangle with its own width-to-height ratio.
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// The filled part, 0 … 1; kept as assigned, used clamped.
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    /// Rounded corners of this radius (local units) on a simple or sliced image without a texture.
    float cornerRadius = 0.0f;
    /// Above 0, a plain image draws only a band of this width (local units) inside its edge, round its
    /// corners: a ring (the keyboard's focus).
    float outlineWidth = 0.0f;
    /// Nine-slice borders in texture pixels (left, bottom, right, top) for Type::Sliced.
    glm::vec4 border{0.0f};

    const char* typeName() const override { return "Image"; }

    void populate(UiMeshSink& sink, const UiDrawContext& context) override;
    std::optional<std::uint64_t> drawKey(const UiDrawContext& context) const override;
};

} // namespace engine::ui
