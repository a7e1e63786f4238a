#pragma once
// What a livery file that cannot be read looks like: a magenta and black checker that no company paints,
// so the player sees at once which livery is broken. Made fresh per file (each one carries its own name).

#include <memory>

namespace engine {
class Texture;
}

namespace sefer {

inline constexpr int kPlaceholderSize = 64;  ///< texels per side
inline constexpr int kPlaceholderSquare = 8; ///< texels per checker square

/// A new, uncompressed checker texture; safe on any thread.
std::shared_ptr<engine::Texture> makePlaceholderTexture();

} // namespace sefer
