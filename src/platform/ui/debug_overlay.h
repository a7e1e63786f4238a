#pragma once
// The debug overlay: a line in the top-left corner over everything else with the frame time, the frame
// rate, and the draws and GL state changes of the last frame. An engine service and an overlay pass,
// made once per game; hidden until F3 is pressed, F3 again hides it. Main thread.

#include "platform/core/engine_service.h"
#include "platform/render/ui_draw_list.h"

#include <chrono>
#include <string>

namespace engine {
class Engine;
class Renderer;
} // namespace engine

namespace engine::ui {

class UiSystem;

class DebugOverlay : public EngineService, public OverlayPass {
public:
    DebugOverlay(Engine& engine, UiSystem& ui);
    ~DebugOverlay() override;

    bool visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    /// What it shows, "16.7 ms  60 fps  158 draws  425 state changes", kept up to date while hidden too.
    const std::string& line() const;

    void beginFrame() override;
    void draw(Scene& scene, UiDrawList& list, glm::ivec2 screenSize) override;

private:
    Engine& m_engine;
    UiSystem& m_ui;
    Renderer* m_renderer = nullptr; ///< the renderer this is registered with
    bool m_visible = false;
    /// Written out when asked for: a frame that nobody reads the line of formats no numbers.
    mutable std::string m_line;
    mutable bool m_lineCurrent = true;       ///< empty until the first frame
    int m_drawCalls = 0, m_stateChanges = 0; ///< of the frame before
    std::chrono::steady_clock::time_point m_last{};
    double m_frameSeconds = 0; ///< smoothed over the last frames, so that it can be read
};

} // namespace engine::ui
