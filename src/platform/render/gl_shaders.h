#pragma once
// The GLSL 3.30 programs of the GL backend (lit/unlit/transparent surfaces in a program for each set of
// features they use, shadow depth, sky, blit, 2D overlay) and the compile-and-link helpers. Internal to the
// GL backend; main thread, with the context current.

#include <cstdint>
#include <string>

namespace engine {

class Log;

/// Instances one draw of the surface or shadow program can carry, and the bytes of one in the
/// "Instances" block (a model and a normal matrix, std140).
inline constexpr int kGlMaxInstances = 128;
inline constexpr int kGlInstanceBytes = 128;
inline constexpr int kGlInstanceBlockBytes = kGlMaxInstances * kGlInstanceBytes;

enum class GlProgramKind { ShadowDepth, Sky, Blit, Overlay };

/// What a surface program computes, as bits; the fog mode (0 none, 1 linear, 2 exponential, 3 squared)
/// in the two above kGlSurfaceFogShift.
inline constexpr std::uint32_t kGlSurfaceLit = 1;      ///< the sun and the ambient light
inline constexpr std::uint32_t kGlSurfaceTextured = 2; ///< a main texture (else its colour alone)
inline constexpr std::uint32_t kGlSurfaceEmission = 4; ///< the emission map
inline constexpr std::uint32_t kGlSurfaceShadows = 8;  ///< lookups in the static shapes' baked shadow map
inline constexpr std::uint32_t kGlSurfaceFogShift = 4;
inline constexpr std::uint32_t kGlSurfaceLights = 64;         ///< the view's lamps (point and spot lights)
inline constexpr std::uint32_t kGlSurfaceMovingShadows = 128; ///< lookups in the moving casters' map
inline constexpr std::uint32_t kGlSurfaceVariants = 256;
/// The lamps one surface program can light with; the view's choice is never larger.
inline constexpr int kGlMaxLights = 2;
constexpr std::uint32_t glSurfaceFog(std::uint32_t features) {
    return (features >> kGlSurfaceFogShift) & 3;
}

/// Compiles and links one program; 0 (and the compiler's text in the log) on failure.
std::uint32_t buildGlProgram(GlProgramKind kind, Log& log);
/// The surface program with these features (kGlSurface… bits); 0 (and the reason in the log) on failure.
std::uint32_t buildGlSurfaceProgram(std::uint32_t features, Log& log);

} // namespace engine
