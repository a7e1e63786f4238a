#include "app/window_display.h"

#include "platform/render/window.h"

namespace sefer::app {

glm::ivec2 WindowDisplay::currentResolution() const {
    return m_window.size();
}

void WindowDisplay::setResolution(glm::ivec2 size, bool fullScreen) {
    m_window.setFullscreen(fullScreen);
    if (!fullScreen)
        m_window.setSize(size);
}

void WindowDisplay::setKeepAwake(bool awake) {
    m_window.setKeepAwake(awake);
}

} // namespace sefer::app
