#pragma once
// UTF-8 by whole code points, for the text layout and the input field: decoding with a replacement
// for broken bytes, counting letters, and cutting a string at a letter without splitting one.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the code point at `pos` and moves `pos` past it. Malformed or overlong sequences, surrogates
/// and values past U+10FFFF give kReplacement and consume one byte.
char32_t next(std::string_view s, std::size_t& pos);
/// Appends the encoding of `cp` (kReplacement for values that are not scalar values).
void append(std::string& out, char32_t cp);
/// Letters (code points) in `s`, each malformed byte counting as one.
std::size_t length(std::string_view s);
/// The byte offset of letter `index` (the size for an index at or past the end).
std::size_t offsetOf(std::string_view s, std::size_t index);
/// `s` with broken sequences replaced, so that it holds only well-formed UTF-8.
std::string sanitize(std::string_view s);
/// The longest prefix of `s` with at most `letters` letters and `bytes` bytes, ending on a letter
/// boundary.
std::string_view prefix(std::string_view s, std::size_t letters, std::size_t bytes);

} // namespace engine::ui::utf8
