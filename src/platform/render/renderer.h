#pragma once
// The engine's renderer service: each frame (the render hook) it draws every enabled camera of the
// active scene in order of depth, then the 2D overlays, through its backend (GL 3.3 or null). It also
// owns the pool of temporary render targets, the active target, blits and read-backs. One per engine,
// registered with engine.provide(); main thread only.

#include "platform/core/engine_service.h"
#include "platform/render/bounds.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_view.h"
#include "platform/render/ui_draw_list.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Camera;
class Light;
class Log;
class RenderRegistry;
struct Frustum;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Scene;
class Texture;
class Window;

/// Whether a GL renderer string names a rasteriser that runs on the CPU: Mesa's llvmpipe, softpipe and
/// swrast, SwiftShader, Windows' GDI Generic.
bool isSoftwareRasteriser(std::string_view glRenderer);

/// How far and at what size the renderer draws the 3D view, set by the game's graphics settings.
struct RenderQuality {
    float drawDistance = 0;   ///< metres beyond which nothing is drawn or casts shadows; 0: no limit
    float renderScale = 1;    ///< share of the screen's pixels the 3D view is drawn at, 0.25 … 1
    glm::ivec2 resolution{0}; ///< a fixed size for the 3D view instead of the scale; 0 × 0: none

    bool operator==(const RenderQuality&) const = default;
};

struct FrameStats {
    int cameras = 0;       ///< views drawn
    int drawItems = 0;     ///< submesh draws handed to the backend, over all views
    int culled = 0;        ///< renderer × camera pairs left out by layer or frustum
    int shadowCasters = 0; ///< moving casters handed to the backend, over all views
    int drawCalls =
        0; ///< draw calls the backend issued (instanced runs count once), shadow maps and overlay included
    int stateChanges =
        0; ///< program, texture, vertex array, buffer and pipeline state changes the backend made
    int bakedTiles = 0;       ///< tiles of the static shapes' baked shadow drawn this frame
    int movingShadowMaps = 0; ///< shadow maps of what moves drawn this frame
};

class Renderer : public EngineService {
public:
    Renderer(Log& log, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;
    /// A renderer with the null backend, for headless runs and tests.
    static std::unique_ptr<Renderer> createNull(Log& log, glm::ivec2 screenSize = {1280, 720});
    /// A renderer drawing into the window with the GL 3.3 backend; null (the log says why) when the
    /// backend cannot work on this context. Destroy it before the window.
    static std::unique_ptr<Renderer> createGl(Log& log, Window& window);

    RenderBackend& backend() { return *m_backend; }
    /// Whether what draws is a software rasteriser (llvmpipe and its kind), which shades every pixel on
    /// the CPU: the game then starts at its lowest graphics preset.
    bool softwareRasteriser() const { return isSoftwareRasteriser(m_backend->device()); }
    /// What draws, as the backend names it (the GL renderer string; empty for the null backend).
    std::string device() const { return m_backend->device(); }
    glm::ivec2 screenSize() const { return m_backend->screenSize(); }

    /// Off: render() gathers, culls and draws nothing, cameras and overlays alike, for headless runs whose
    /// frames nobody sees; blits, read-backs and the target pool work as ever. On by default.
    void setDrawing(bool drawing) { m_drawing = drawing; }
    bool drawing() const { return m_drawing; }

    void render(Scene& scene) override;
    void endFrame() override;
    const FrameStats& lastFrame() const { return m_stats; }

    /// Texels on a side of the sun's shadow map, as the graphics quality asks (1024 low, 2048 medium,
    /// 4096 high); 0 draws no shadows. Clamped to 256 … 8192.
    void setShadowMapSize(int texels);
    int shadowMapSize() const { return m_shadowMapSize; }
    /// Off: static batches are ignored and every merged renderer draws itself again, as before batching
    /// (for comparing the two and for finding a fault in a merge).
    void setStaticBatching(bool on) { m_staticBatching = on; }
    bool staticBatching() const { return m_staticBatching; }

    const RenderQuality& quality() const { return m_quality; }
    void setQuality(const RenderQuality& quality);
    /// The pixels the cameras without a target draw at this frame: the fixed resolution when one is
    /// set, else the screen scaled by the render scale; the result is stretched over the screen.
    glm::ivec2 sceneSize() const;

    /// Overlays draw after the cameras, by layer (higher on top), then in order of registration, so that a
    /// pass that leaves and comes back with every scene (the UI) stays under one that stays (the debug
    /// line). The caller keeps ownership and removes the pass before destroying it.
    void addOverlay(OverlayPass* pass, int layer = 0);
    void removeOverlay(OverlayPass* pass);

    // ---- render targets ----
    /// A render target of this size from the pool (made when none is free). Give it back with
    /// releaseTemporary; targets left unused for a few seconds are freed.
    std::shared_ptr<RenderTexture> getTemporary(int width, int height, int depthBits = 0);
    void releaseTemporary(const std::shared_ptr<RenderTexture>& target);
    std::size_t temporaryCount() const { return m_pool.size(); }

    /// The target readPixels reads from (null: none).
    const std::shared_ptr<RenderTexture>& activeTarget() const { return m_active; }
    void setActiveTarget(std::shared_ptr<RenderTexture> target) { m_active = std::move(target); }

    /// Copies `source` over the whole of `target`, scaled to fit, each texel times the material's
    /// colour when one is given.
    void blit(const Texture& source, RenderTexture& target, const Material* material = nullptr);
    void blit(const RenderTexture& source, RenderTexture& target, const Material* material = nullptr);
    /// Reads `rect` of the active target (x, y from the bottom-left, width, height) into `destination`
    /// with its bottom-left corner at `at`; the part outside the target is left out. Call apply() on
    /// the texture afterwards to upload it. False (and a log line) without an active target.
    bool readPixels(Texture& destination, glm::ivec4 rect, glm::ivec2 at = {0, 0});

private:
    struct Instance {
        MeshRenderer* renderer = nullptr;
        glm::mat4 model{1};
        Bounds bounds;
        float radius = 0;
        bool fixed = false; ///< a static batch's (or, batching off, a merged renderer's): it never moves
    };
    struct PooledTarget {
        std::shared_ptr<RenderTexture> target;
        bool inUse;
        std::uint64_t lastUsedFrame;
    };

    void gatherInstances(const std::vector<MeshRenderer*>& renderers);
    /// The static casters of the scene into view.staticCasters, once a frame for every camera.
    void gatherStaticCasters(RenderView& view) const;
    void buildView(const Camera& camera, Scene& scene, RenderView& view);
    /// The lamps that light this view: the nearest few whose range reaches into it.
    void chooseLights(const RenderRegistry& registry, const Frustum& frustum, float drawDistance,
                      RenderView& view);

    Log& m_log;
    std::unique_ptr<RenderBackend> m_backend;
    struct Overlay {
        OverlayPass* pass = nullptr;
        int layer = 0;
    };
    std::vector<Overlay> m_overlays; ///< in drawing order
    UiDrawList m_overlayList;
    std::vector<Instance> m_instances;
    std::vector<Camera*> m_cameras;
    RenderView m_view; ///< reused for each camera so that its lists keep their capacity
    std::vector<std::pair<float, const Light*>> m_lightChoice; ///< lamps reaching into the view, this view
    std::unordered_map<const Material*, float> m_materialDistance; ///< nearest opaque item, this view
    std::map<std::pair<const Material*, const Mesh*>, float> m_meshDistance;
    int m_shadowMapSize = 2048;
    bool m_staticBatching = true;
    FrameStats m_stats;
    RenderQuality m_quality;
    std::vector<PooledTarget> m_pool;
    std::shared_ptr<RenderTexture> m_active;
    std::uint64_t m_frame = 0;
    bool m_drawing = true;
};

} // namespace engine
