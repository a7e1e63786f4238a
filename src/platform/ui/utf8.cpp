/*
 * Decodes and encodes UTF-8 one code point at a time. Counting, offsets, repair and cutting all
 * walk the string through the one decoder, so they agree on where a letter ends, broken bytes
 * included. Callers must keep the position below the size, as the decoder reads its first byte
 * unchecked.
 */
#include "platform/ui/utf8.h"

namespace engine::ui::utf8 {

char32_t next(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        // The smallest value that needs this many bytes; a lower result is overlong, as C0 80,
        // which decodes to 0 and is refused below.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last continuation byte sits at pos + extra. E2 82 alone has extra 2 and size 2, so 2 >=
    // 2 refuses it before reading past the end.
    if (pos + extra >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            // Skips the lead byte alone, so a good letter behind a broken sequence survives: C3 41
            // gives the replacement, then A.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 splits into 3 and 0x29, giving the bytes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n)
        next(s, pos);
    return n;
}

std::size_t offsetOf(std::string_view s, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < index && pos < s.size(); ++n)
        next(s, pos);
    return pos;
}

std::string sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();)
        append(out, next(s, pos));
    return out;
}

std::string_view prefix(std::string_view s, std::size_t letters, std::size_t bytes) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < letters && pos < s.size(); ++n) {
        // Decodes on a copy, so a letter that crosses the byte limit is left out whole: "aé" with
        // 2 bytes allowed gives "a".
        std::size_t after = pos;
        next(s, after);
        if (after > bytes)
            break;
        pos = after;
    }
    return s.substr(0, pos);
}

} // namespace engine::ui::utf8
