#pragma once
// Carries out the application's display settings: the resolution the 3D view is drawn at (the renderer's
// fixed resolution, stretched over the window), full screen and the window's size, and keeping the screen
// awake. Without a window (headless) the renderer still takes the resolution, and the display reads as
// 1920 × 1080.

#include "platform/app/application.h"

namespace engine {
class Renderer;
class Window;
} // namespace engine

namespace sefer::app {

class WindowDisplay : public engine::DisplayBackend {
public:
    /// `window` may be null; both outlive this display.
    WindowDisplay(engine::Window* window, engine::Renderer& renderer)
        : m_window(window), m_renderer(renderer) {}
    glm::ivec2 currentResolution() const override;
    float dotsPerInch() const override;
    void setResolution(glm::ivec2 size, bool fullScreen) override;
    void setWindowMode(bool fullScreen, glm::ivec2 windowSize) override;
    void setKeepAwake(bool awake) override;

private:
    engine::Window* m_window;
    engine::Renderer& m_renderer;
};

} // namespace sefer::app
