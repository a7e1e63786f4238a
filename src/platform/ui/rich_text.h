#pragma once
// The inline markup of text labels: <b>, <i>, <color=name>, <color=#rrggbb>, <color=#rrggbbaa> and
// <size=n>, nested. A tag that is unknown or malformed, or a closing tag with nothing open to close, is
// shown as the text it is; a tag left open runs to the end. Pure functions, used by the text layout.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui {

/// A run of text with one style. Unset fields take the label's own style.
struct TextSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<glm::vec4> color;
    std::optional<int> size;

    bool operator==(const TextSpan&) const = default;
};

/// Spans in reading order; neighbouring spans of the same style are merged.
std::vector<TextSpan> parseRichText(std::string_view source);

/// The text a label shows for `source`, tags removed.
std::string visibleText(std::string_view source);

/// A colour by name (red, green, blue, white, black, yellow, orange, grey/gray, cyan, magenta and the
/// other names of the usual rich-text table, any case) or as #rrggbb / #rrggbbaa.
std::optional<glm::vec4> parseColor(std::string_view value);

} // namespace engine::ui
