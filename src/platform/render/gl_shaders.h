#pragma once
// The GLSL 3.30 programs of the GL backend (lit/unlit/transparent surfaces, shadow depth, sky, blit,
// 2D overlay) and the compile-and-link helper. Internal to the GL backend; main thread, with the
// context current.

#include <cstdint>
#include <string>

namespace engine {

class Log;

/// Instances one draw of the surface or shadow program can carry, and the bytes of one in the
/// "Instances" block (a model and a normal matrix, std140).
inline constexpr int kGlMaxInstances = 128;
inline constexpr int kGlInstanceBytes = 128;
inline constexpr int kGlInstanceBlockBytes = kGlMaxInstances * kGlInstanceBytes;

enum class GlProgramKind { Surface, ShadowDepth, Sky, Blit, Overlay };

/// Compiles and links one program; 0 (and the compiler's text in the log) on failure.
std::uint32_t buildGlProgram(GlProgramKind kind, Log& log);

} // namespace engine
