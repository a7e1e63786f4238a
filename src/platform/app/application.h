#pragma once
// Application and screen services of one game: the persistent data directory, the target frame rate,
// keeping the screen awake, the display resolution, and opening web addresses with the desktop's
// handler. The window (when there is one) carries out the display settings through a DisplayBackend.

#include "platform/core/log.h"

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

/// What the window does with the display settings.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    /// The display's own resolution (the desktop's), whatever the window's size.
    virtual glm::ivec2 currentResolution() const = 0;
    /// The display's pixels per inch; 0 when it does not say.
    virtual float dotsPerInch() const { return 0; }
    /// The pixels the 3D view is drawn at (stretched over the window) and whether the window fills the
    /// screen.
    virtual void setResolution(glm::ivec2 size, bool fullScreen) = 0;
    /// Full screen, or a window of that size.
    virtual void setWindowMode(bool fullScreen, glm::ivec2 windowSize) {
        (void)fullScreen;
        (void)windowSize;
    }
    virtual void setKeepAwake(bool awake) = 0;
};

class Application {
public:
    /// Opens a web address; returns whether the handler could be started.
    using UrlOpener = std::function<bool(const std::string& url)>;

    Application(Log& log, std::filesystem::path dataDirectory);

    const std::filesystem::path& persistentDataPath() const { return m_dataDirectory; }
    /// Where files that can be made again from the data directory are kept (the compressed liveries);
    /// `<data directory>/cache` unless the executable names another.
    const std::filesystem::path& cachePath() const { return m_cacheDirectory; }
    void setCachePath(std::filesystem::path dir) { m_cacheDirectory = std::move(dir); }

    int targetFrameRate() const { return m_targetFrameRate; }
    /// Frames per second the window caps itself at; 0 or less means no cap.
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    /// Keeps the screen from dimming or locking for the rest of the run.
    void setNeverSleep();
    bool screenKeptAwake() const { return m_neverSleep; }

    void setDisplay(DisplayBackend* display);
    /// The display's resolution (without a display: 1920 × 1080).
    glm::ivec2 currentResolution() const;
    /// The display's pixels per inch (0: unknown, or no display).
    float displayDpi() const { return m_display ? m_display->dotsPerInch() : 0.0f; }
    /// Draws the 3D view at `size` pixels, stretched over the window, and sets full screen (unless the
    /// window mode is kept).
    void setResolution(glm::ivec2 size, bool fullScreen);
    /// The window mode was chosen for this run (on the command line): full screen or not, and
    /// setResolution leaves it so.
    void keepWindowMode(bool fullScreen) {
        m_keepWindowMode = true;
        m_fullScreen = fullScreen;
    }
    bool windowModeKept() const { return m_keepWindowMode; }
    /// The size given to the last setResolution (1920 × 1080 before any).
    glm::ivec2 resolution() const { return m_resolution; }
    /// Full screen, or a window of `windowSize`: the player's window settings.
    void setWindowMode(bool fullScreen, glm::ivec2 windowSize);
    bool fullScreen() const { return m_fullScreen; }

    /// Opens an http or https address with the desktop's handler, passed as a single argument and never
    /// through a shell; anything else is refused and logged. Returns whether a handler was started.
    bool openUrl(std::string_view url);
    void setUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }
    static bool isWebAddress(std::string_view url);

private:
    Log& m_log;
    std::filesystem::path m_dataDirectory;
    std::filesystem::path m_cacheDirectory;
    int m_targetFrameRate = 60;
    bool m_neverSleep = false;
    bool m_fullScreen = false;
    bool m_keepWindowMode = false;
    glm::ivec2 m_resolution{1920, 1080};
    DisplayBackend* m_display = nullptr; ///< owned by the window, which outlives the game loop
    UrlOpener m_opener;
};

/// Starts `xdg-open URL` without a shell and without waiting for it.
bool openWithDesktopHandler(const std::string& url);

} // namespace engine
