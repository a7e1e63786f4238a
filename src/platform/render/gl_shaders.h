#pragma once
// The GLSL 3.30 programs of the GL backend (lit/unlit/transparent surfaces, shadow depth, sky, blit,
// 2D overlay) and the compile-and-link helper. Internal to the GL backend; main thread, with the
// context current.

#include <cstdint>
#include <string>

namespace engine {

class Log;

enum class GlProgramKind { Surface, ShadowDepth, Sky, Blit, Overlay };

/// Compiles and links one program; 0 (and the compiler's text in the log) on failure.
std::uint32_t buildGlProgram(GlProgramKind kind, Log& log);

} // namespace engine
