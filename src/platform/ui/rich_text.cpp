/*
 * Turns label markup into styled runs in one left-to-right pass that keeps no state between calls.
 * At each '<', tagEnd looks for the closing bracket, parseTag reads what lies between, and apply
 * updates the list of open tags; if one of them refuses, the '<' is kept as an ordinary character
 * and scanning goes on one byte later. After an accepted tag the style is rebuilt from the whole
 * open list, so closing a tag brings back what the outer ones had set. visibleText goes through
 * the same parser and so agrees with it on what counts as a tag.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

namespace engine::ui {
namespace {

constexpr std::size_t kMaxTagLength = 64; ///< longer "<…>" runs are text, not tags

struct NamedColor {
    std::string_view name;
    // Red is the top byte and alpha the lowest: 0xffa500ff is orange at full opacity.
    std::uint32_t rgba;
};

// The usual rich-text colour names.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
}};

// Scales each byte from 0 … 255 to 0 … 1: 0xffa500ff gives about (1, 0.647, 0, 1).
glm::vec4 unpack(std::uint32_t rgba) {
    return {float((rgba >> 24) & 0xff) / 255.0f, float((rgba >> 16) & 0xff) / 255.0f,
            float((rgba >> 8) & 0xff) / 255.0f, float(rgba & 0xff) / 255.0f};
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // tolower is undefined for negative values, which bytes of UTF-8 text have where char is
    // signed; hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Strips one pair of matching quotes; the length check keeps a lone quote from serving as both
// ends.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { Bold, Italic, Color, Size };

struct OpenTag {
    TagKind kind = TagKind::Bold;
    glm::vec4 color{1.0f};
    int size = 0;
};

struct Tag {
    bool closing = false;
    OpenTag open;
};

std::optional<int> parseSize(std::string_view v) {
    v = unquote(v);
    int n = 0;
    // from_chars reports overflow through ec and stops at the first non-digit, so the end check is
    // what turns away "12px".
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 1000)
        return std::nullopt;
    return n;
}

/// The tag spelled by `body` (the text between '<' and '>'), if it is one we know and well-formed.
std::optional<Tag> parseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    // Kept apart from value, which is empty both for "color" and for "color=".
    const bool hasValue = eq != std::string_view::npos;
    if (tag.closing && hasValue)
        return std::nullopt;
    if (equalsIgnoreCase(name, "b") && !hasValue) {
        tag.open.kind = TagKind::Bold;
    } else if (equalsIgnoreCase(name, "i") && !hasValue) {
        tag.open.kind = TagKind::Italic;
    } else if (equalsIgnoreCase(name, "color")) {
        tag.open.kind = TagKind::Color;
        if (!tag.closing) {
            const auto c = parseColor(unquote(value));
            if (!c)
                return std::nullopt;
            tag.open.color = *c;
        }
    } else if (equalsIgnoreCase(name, "size")) {
        tag.open.kind = TagKind::Size;
        if (!tag.closing) {
            const auto n = parseSize(value);
            if (!n)
                return std::nullopt;
            tag.open.size = *n;
        }
    } else {
        return std::nullopt;
    }
    if (!tag.closing && (tag.open.kind == TagKind::Color || tag.open.kind == TagKind::Size) && !hasValue)
        return std::nullopt;
    return tag;
}

// Goes from the outermost tag to the innermost, so the last colour or size wins: red around blue
// gives blue.
TextSpan styleOf(const std::vector<OpenTag>& open) {
    TextSpan s;
    for (const OpenTag& t : open) {
        switch (t.kind) {
        case TagKind::Bold:
            s.bold = true;
            break;
        case TagKind::Italic:
            s.italic = true;
            break;
        case TagKind::Color:
            s.color = t.color;
            break;
        case TagKind::Size:
            s.size = t.size;
            break;
        }
    }
    return s;
}

/// The '>' that closes a tag opened at `pos`, or npos when no short tag starts there.
std::size_t tagEnd(std::string_view source, std::size_t pos) {
    const std::size_t close = source.find('>', pos + 1);
    if (close == std::string_view::npos || close - pos - 1 > kMaxTagLength)
        return std::string_view::npos;
    // In "a < b <i>" the first '<' meets another before the '>' and stays text, while <i> is still
    // found. With no further '<', npos compares greater than close.
    if (source.find('<', pos + 1) < close)
        return std::string_view::npos;
    return close;
}

/// Opens a tag, or closes the innermost open one of the same kind. False for a closing tag with
/// nothing to close, which then shows as text.
bool apply(std::vector<OpenTag>& open, const Tag& tag) {
    if (!tag.closing) {
        open.push_back(tag.open);
        return true;
    }
    // Searching by kind lets tags close out of order: after <b><i></b> the italic stays open.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (it->kind == tag.open.kind) {
            // A reverse iterator's base() is one element further on, so next() is needed to erase
            // the match itself.
            open.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

bool sameStyle(const TextSpan& a, const TextSpan& b) {
    return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size;
}

} // namespace

std::optional<glm::vec4> parseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        std::uint32_t v = 0;
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        if (ec != std::errc() || end != hex.data() + hex.size())
            return std::nullopt;
        // Six digits leave no alpha, so the value moves up a byte and gets 0xff: ff8800 becomes
        // ff8800ff.
        if (hex.size() == 6)
            v = (v << 8) | 0xff;
        return unpack(v);
    }
    for (const NamedColor& c : kNamedColors)
        if (equalsIgnoreCase(value, c.name))
            return unpack(c.rgba);
    return std::nullopt;
}

std::vector<TextSpan> parseRichText(std::string_view source) {
    std::vector<TextSpan> spans;
    std::vector<OpenTag> open;
    TextSpan current;
    const auto flush = [&] {
        if (current.text.empty())
            return;
        // "a<b></b>c" comes out as a single span "ac": the empty bold run is dropped, and both
        // plain runs match.
        if (!spans.empty() && sameStyle(spans.back(), current))
            spans.back().text += current.text;
        else
            spans.push_back(std::move(current));
        current = TextSpan{};
    };
    // Flushing has to come first, as the assignment discards the text gathered under the old
    // style.
    const auto restyle = [&] {
        flush();
        current = styleOf(open);
    };

    std::size_t pos = 0;
    while (pos < source.size()) {
        if (source[pos] == '<') {
            if (const std::size_t end = tagEnd(source, pos); end != std::string_view::npos) {
                if (const auto tag = parseTag(source.substr(pos + 1, end - pos - 1));
                    tag && apply(open, *tag)) {
                    restyle();
                    pos = end + 1;
                    continue;
                }
            }
        }
        // Copying single bytes keeps UTF-8 whole, since '<' never occurs inside a multi-byte
        // character.
        current.text.push_back(source[pos]);
        ++pos;
    }
    flush();
    return spans;
}

std::string visibleText(std::string_view source) {
    std::string out;
    for (const TextSpan& s : parseRichText(source))
        out += s.text;
    return out;
}

} // namespace engine::ui
