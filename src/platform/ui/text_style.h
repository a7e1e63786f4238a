#pragma once
// The style choices of a text label: face, alignment in its rectangle and what happens to text that
// does not fit. Plain enumerations shared by labels, the layout engine and the builders.

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Wrap breaks lines at spaces (and inside words longer than a line); Overflow keeps each line whole.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Truncate drops the lines that do not fit in the height; Overflow draws them past the edge.
enum class VerticalWrapMode { Truncate, Overflow };

constexpr bool isBold(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::BoldItalic;
}
constexpr bool isItalic(FontStyle s) {
    return s == FontStyle::Italic || s == FontStyle::BoldItalic;
}
constexpr FontStyle makeStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold)
                : (italic ? FontStyle::Italic : FontStyle::Normal);
}
/// 0 left, 1 centre, 2 right.
constexpr int horizontalPart(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
/// 0 upper, 1 middle, 2 lower.
constexpr int verticalPart(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

} // namespace engine::ui
