#pragma once
// The player's settings at work: read from the preference store when the game starts, carried out on the
// engine's services (volumes, the window, vsync and the frame limit, the renderer's quality, the steering and
// camera tuning, the on-screen controls of each scene), and stored again whenever the settings panel changes
// them. On the first start with a software rasteriser it picks the Düşük preset. With dynamic resolution on,
// the window loop hands it each frame's work and it moves the 3D view's scale to keep the frame rate. An
// engine service made by the game session; its scene hooks end a scene's own display resolution (the test
// drive's) as that scene goes, and put every new scene's on-screen controls under the settings.

#include "platform/core/engine_service.h"
#include "platform/core/ref.h"
#include "platform/render/dynamic_resolution.h"
#include "state/settings.h"

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace sefer::content {

class SettingsService : public engine::EngineService {
public:
    /// Reads the settings and applies them. With `windowFromCommandLine` the window keeps the size and
    /// mode it was opened with for this run (the command line asked for them).
    SettingsService(engine::Engine& engine, bool windowFromCommandLine = false);

    const Settings& settings() const { return m_settings; }
    /// Stores `settings` and carries them out at once.
    void change(const Settings& settings);
    /// Full screen on or off (F11, Alt+Enter), remembered like the panel's switch.
    void toggleFullScreen();
    /// The window's size and place as the player left them (windowed only), remembered for the next start.
    void rememberWindow(glm::ivec2 position, glm::ivec2 size);

    /// Whether the 3D view is drawn by a software rasteriser (the settings panel says so).
    bool softwareRasteriser() const { return m_softwareRasteriser; }
    /// Whether the window should measure each frame's work for frameWorked.
    bool wantsFrameWork() const { return m_settings.dynamicResolution; }
    /// A frame's work in seconds (the window's, the wait for the display left out): with dynamic resolution
    /// on, the 3D view's scale follows it within the settings' bounds.
    void frameWorked(float seconds);

    /// The UI scale in use, per cent: the player's, or the display's own until one is chosen.
    int uiScale() const;
    /// Whether the on-screen driving controls show now.
    bool touchControlsShown() const { return m_controlsShown; }
    /// While on, the on-screen driving controls show whatever the setting says: the autopilot's hand
    /// taps them as a touch player would.
    void holdControlsShown(bool on) { m_controlsHeld = on; }

    void endFrame() override;
    void sceneUnloading(engine::Scene& scene) override;
    void sceneActivated(engine::Scene& scene) override;

private:
    void apply(bool window);
    void applyRenderScale(float scale);
    void showTouchControls(bool shown);

    engine::Engine& m_engine;
    Settings m_settings;
    bool m_windowFromCommandLine;
    bool m_controlsShown = true;
    bool m_controlsHeld = false;
    bool m_softwareRasteriser = false;
    engine::DynamicResolution m_dynamicResolution;
    std::uint64_t m_activatedFrame = 0;
    std::vector<engine::Ref<engine::GameObject>> m_controls; ///< the scene's tagged control roots
};

} // namespace sefer::content
