#pragma once
// A text label: UTF-8 text with optional rich-text tags, drawn with the DejaVu faces at the size the
// window needs so that it stays sharp. Laid out by the UI system when its text, style or rectangle
// changed; the game assigns the fields directly (`yazi->text = "…"`).

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_style.h"

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text; ///< UTF-8
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    /// Shrinks (or grows) the size within [minSize, maxSize] to the largest that fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    /// Moves the laid-out text inside its rectangle (an input field scrolls a long line this way).
    glm::vec2 contentOffset{0.0f};
    /// Cuts glyphs at the rectangle's edges instead of letting them spill over.
    bool clipToRect = false;

    const char* typeName() const override { return "Text"; }

    /// The layout of the last pass, positions relative to the rectangle's bottom-left corner.
    const TextLayout& layout() const { return m_layout; }
    /// The size the last layout used (differs from fontSize with bestFit).
    int resolvedFontSize() const { return m_layout.fontSize; }

    /// Lays the text out again if anything it depends on changed since the last call.
    void updateLayout(FontLibrary& fonts, float pixelsPerUnit, glm::vec2 size);

    void populate(UiMeshSink& sink, const UiDrawContext& context) override;
    std::optional<std::uint64_t> drawKey(const UiDrawContext& context) const override;

private:
    struct LayoutKey {
        std::string text;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        float lineSpacing = 0;
        bool bestFit = false;
        int minSize = 0;
        int maxSize = 0;
        float pixelsPerUnit = 0;
        glm::vec2 size{-1.0f};
        std::uint64_t atlasGeneration = 0;
    };

    LayoutKey m_key;
    TextLayout m_layout;
    std::uint64_t m_layoutGeneration = 0; ///< counts the layouts made
};

} // namespace engine::ui
