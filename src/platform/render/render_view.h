#pragma once
// What the Renderer hands a backend for one camera: matrices, target, clearing, sun, fog and the culled
// and sorted draw lists. Filled anew by the Renderer every frame; the pointers inside stay valid for the
// duration of RenderBackend::drawView only.

#include "platform/render/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;
class Mesh;
class RenderTexture;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1};
    Bounds bounds;      ///< the renderer's world bounds
    float distance = 0; ///< from the camera to the centre of the world bounds
    bool receiveShadows = true;
    float materialDistance = 0; ///< the nearest distance of any opaque item of the same material
    float meshDistance = 0;     ///< the same for its material and mesh
};

struct SunParams {
    bool present = false;
    glm::vec3 direction{0, -1, 0}; ///< the way the light travels, unit length
    glm::vec3 color{0};            ///< colour × intensity
    bool shadows = false;
    float shadowStrength = 0;
    float shadowBias = 0.05f;
};

/// A lamp as a view draws it: a point light when cosOuter is below −1, else a spot.
struct LocalLightParams {
    glm::vec3 position{0};
    float range = 0;
    glm::vec3 color{0}; ///< colour × intensity, faded as the lamp nears the edge of the view's choice
    glm::vec3 direction{0, 0, 1};
    float cosOuter = -2; ///< cosine of half the cone
    float cosInner = -1; ///< cosine of half the full-strength cone
};

/// The lamps one view lights its surfaces with, at most: each costs every lit pixel near it a few dozen
/// operations on a software rasteriser.
inline constexpr int kMaxLocalLights = 2;

struct FogParams {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    glm::vec3 color{0.5f};
    float density = 0;
    float start = 0;
    float end = 1;
};

struct RenderView {
    RenderTexture* target = nullptr; ///< null: the screen
    glm::ivec4 viewport{0};          ///< pixels, origin bottom-left
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 eye{0};
    ClearMode clear = ClearMode::SolidColor;
    glm::vec4 background{0};
    const Material* sky = nullptr; ///< set when the camera clears with a Skybox material
    glm::vec3 ambient{0};
    SunParams sun;
    std::vector<LocalLightParams> lights; ///< the lamps that matter most to this view, nearest first
    FogParams fog;
    float shadowDistance = 0;
    int shadowMapSize = 2048; ///< texels on a side of the sun's shadow map
    /// By material, then by mesh (each in order of its nearest item, so that the pass still runs
    /// roughly front to back), then front to back.
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent; ///< back to front
    /// What moves and throws a shadow within the shadow distance, in or out of view; by mesh.
    std::vector<DrawItem> shadowCasters;
    /// Every static shape that throws a shadow, near or far and whichever camera looks: their shadow is
    /// the scene's, baked once.
    std::vector<DrawItem> staticCasters;
};

} // namespace engine
