#pragma once
// Base of everything a canvas draws (text, images, lines): a colour and whether pointer rays stop at it.
// Drawn by the UI system in tree order (later siblings on top); its geometry comes from populate().

#include "platform/core/component.h"
#include "platform/ui/ui_mesh.h"

#include <cstdint>
#include <optional>

#include <glm/vec4.hpp>

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    /// Pointer rays hit this graphic (and through it the button or slider it belongs to).
    bool raycastTarget = true;

    const char* typeName() const override { return "Graphic"; }

    RectTransform* rectTransform() const;
    /// The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    /// The colour the owning control adds for its state (a pressed button darkens); multiplied with
    /// `color` when drawn, leaving `color` as the game set it.
    glm::vec4 tint() const { return m_tint; }
    void setTint(glm::vec4 tint) { m_tint = tint; }
    /// color × tint, what the vertices get.
    glm::vec4 drawColor() const { return color * m_tint; }

    /// Emits this graphic's triangles for a rectangle of the given local size.
    virtual void populate(UiMeshSink& sink, const UiDrawContext& context) = 0;
    /// A key of everything populate() reads besides its placement on screen (which the UI system adds):
    /// equal keys emit the same triangles. None when the graphic cannot tell (a blinking caret, a line);
    /// it is then populated every frame.
    virtual std::optional<std::uint64_t> drawKey(const UiDrawContext& context) const;

private:
    glm::vec4 m_tint{1.0f};
};

} // namespace engine::ui
