#pragma once
// Carries out the application's display settings (resolution, full screen, keeping the screen awake) on
// the game's window.

#include "platform/app/application.h"

namespace engine {
class Window;
}

namespace sefer::app {

class WindowDisplay : public engine::DisplayBackend {
public:
    explicit WindowDisplay(engine::Window& window) : m_window(window) {}
    glm::ivec2 currentResolution() const override;
    void setResolution(glm::ivec2 size, bool fullScreen) override;
    void setKeepAwake(bool awake) override;

private:
    engine::Window& m_window; ///< outlives the session that uses this display
};

} // namespace sefer::app
