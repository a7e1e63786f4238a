#pragma once
// The city's name as a picture for the terminal's roof sign: drawn once per scene build from the bold
// DejaVu face into a CPU texture, amber letters on the terminal's dark blue. Safe on the builder's thread.

#include <memory>
#include <string_view>

namespace engine {
class Log;
class Texture;
} // namespace engine

namespace sefer::content {

inline constexpr int kSignWidth = 1024; ///< texels; the sign's board has the same 8 : 1 shape
inline constexpr int kSignHeight = 128;

/// The sign's picture; without the font file a plain board (and a "CITY" log line).
std::shared_ptr<engine::Texture> drawCitySign(std::string_view text, engine::Log& log);

} // namespace sefer::content
