#pragma once
// The engine service that runs the UI: every frame it lays out each canvas of the active scene for the
// current screen size (at the frame's start, so input sees this frame's layout, and again before
// drawing) and produces the overlay draw list, which it hands to the Renderer as an OverlayPass when
// there is one that draws. Headless runs still lay out, so ray casts and clicks work. Owns the fonts and the
// glyph atlas; provide one per engine, after Input (so that each frame's layout follows the frame's input).
// Each graphic's triangles are kept with its draw key and emitted again while the key stays the same, so
// a frame in which nothing changed rebuilds no triangles. After the frame's first layout it steps the
// scene's FocusNavigator, so that the keyboard's and the pad's focus acts before any behaviour's update.
// It leaves the Renderer when the scene unloads (the engine's shutdown does that first); a Renderer
// removed on its own while the game runs must be removed after this service.

#include "platform/core/engine_service.h"
#include "platform/core/ref.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class Renderer;
class Scene;
} // namespace engine

namespace engine::ui {

class FontLibrary;
class Graphic;
class UiTextures;

/// Triangles of one picture, in screen pixels, as a graphic last emitted them.
struct UiDrawPiece {
    UiMaterial material;
    std::vector<UiVertex> vertices;
};

struct UiSystemSettings {
    /// Where DejaVuSans*.ttf are read from.
    std::string fontDirectory = "/usr/share/fonts/truetype/dejavu";
    /// The screen size when there is neither a Renderer nor Input (the Renderer's size comes first, then
    /// the one Input reports).
    glm::ivec2 screenSize{1920, 1080};
};

class UiSystem : public EngineService, public OverlayPass {
public:
    explicit UiSystem(Engine& engine, UiSystemSettings settings = {});
    ~UiSystem() override;

    /// Lays out every canvas of `scene` for a screen of `screenSize` pixels.
    void layout(Scene& scene, glm::ivec2 screenSize);
    /// Lays out and appends the scene's UI to `list`, canvases by sorting order.
    void buildDrawList(Scene& scene, UiDrawList& list, glm::ivec2 screenSize);

    /// The size the last layout used.
    glm::ivec2 screenSize() const { return m_screenSize; }
    /// The player's UI scale on every canvas that follows it (Canvas::scaleFactor), from the next layout.
    void setUiScale(float scale) { m_uiScale = scale; }
    float uiScale() const { return m_uiScale; }
    /// The size for frames where no Input service reports one.
    void setScreenSize(glm::ivec2 size) { m_settings.screenSize = size; }

    FontLibrary& fonts() { return *m_fonts; }
    /// Graphics populated by the draw lists so far (the others were emitted again as they were).
    std::uint64_t populated() const { return m_populated; }

    // EngineService
    void beginFrame() override;
    void render(Scene& scene) override;
    void sceneActivated(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    // OverlayPass
    void draw(Scene& scene, UiDrawList& list, glm::ivec2 screenSize) override;

private:
    glm::ivec2 currentScreenSize() const;
    void attachToRenderer();
    void detachFromRenderer();

    Engine& m_engine;
    UiSystemSettings m_settings;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<UiTextures> m_textures;
    glm::ivec2 m_screenSize;
    float m_uiScale = 1.0f;
    Renderer* m_renderer = nullptr; ///< the Renderer this pass is registered with

    /// What each slot of the layout's graphics emitted last, and the key it had then.
    struct CachedDraw {
        Ref<Graphic> graphic; ///< null: nothing kept (a new graphic at a freed one's address is not it)
        std::uint64_t key = 0;
        std::vector<UiDrawPiece> pieces;
    };
    std::vector<CachedDraw> m_drawCache;
    std::uint64_t m_populated = 0;
};

} // namespace engine::ui
