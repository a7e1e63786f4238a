/*
 * Splits display requests between the renderer, which takes the drawing resolution, and the
 * window, which takes mode and size. Both window values are compared before they are set, so
 * repeating a request leaves the window alone.
 */
#include "app/window_display.h"

#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace sefer::app {

glm::ivec2 WindowDisplay::currentResolution() const {
    return m_window ? m_window->displaySize() : glm::ivec2(1920, 1080);
}

float WindowDisplay::dotsPerInch() const {
    return m_window ? m_window->displayDpi() : 0.0f;
}

void WindowDisplay::setResolution(glm::ivec2 size, bool fullScreen) {
    // Starts from the renderer's current quality, so that its other settings survive the change of
    // resolution.
    engine::RenderQuality quality = m_renderer.quality();
    quality.resolution = size;
    m_renderer.setQuality(quality);
    if (m_window && m_window->fullscreen() != fullScreen)
        m_window->setFullscreen(fullScreen);
}

void WindowDisplay::setWindowMode(bool fullScreen, glm::ivec2 windowSize) {
    if (!m_window)
        return;
    if (m_window->fullscreen() != fullScreen)
        m_window->setFullscreen(fullScreen);
    if (!fullScreen && m_window->size() != windowSize)
        m_window->setSize(windowSize);
}

void WindowDisplay::setKeepAwake(bool awake) {
    if (m_window)
        m_window->setKeepAwake(awake);
}

} // namespace sefer::app
