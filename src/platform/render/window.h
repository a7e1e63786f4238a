#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (through libepoxy), resizable or
// full screen, with vsync, a frame-rate cap and the screen kept awake. Every frame is drawn into an
// offscreen framebuffer of the drawable's size and copied to the window at endFrame, so screenshots
// read exactly the frame that was shown. Owned by the application, which destroys the Renderer before
// the Window; main thread only.
//
// The frame loop of window mode (Input pumps the events, so a window close ends the loop):
//     while (!engine.quitRequested()) {
//         window.beginFrame();
//         engine.step(window.frameSeconds());
//         window.endFrame();
//     }

#include "platform/media/image.h"
#include "platform/render/png_file.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Log;

struct WindowOptions {
    std::string title = "Sefer";
    /// The class the desktop matches the window by (X11's WM_CLASS, Wayland's app id), the desktop entry's
    /// StartupWMClass; empty: SDL's own choice, the executable's name.
    std::string windowClass;
    glm::ivec2 size{1280, 720};         ///< window size when not full screen
    std::optional<glm::ivec2> position; ///< top-left corner on the desktop; none: centred
    bool fullscreen = false;            ///< full screen at the desktop's resolution
    bool vsync = true;
    int targetFrameRate = 60; ///< frames per second at most; 0: no cap
    bool keepAwake = true;    ///< no screen saver while the game runs
    bool hidden = false;      ///< for tests: a window that is never shown
};

struct WindowArgs {
    WindowOptions options;
    std::string error; ///< set when an argument was malformed; options then hold the defaults
};

/// Reads "--fullscreen", "--windowed" and "--size WxH" (also "--size=WxH") from the command line; other
/// arguments are left to the caller. Sizes must be 64 … 16384 on each side.
WindowArgs parseWindowArgs(std::span<const std::string_view> args, const WindowOptions& defaults = {});

class Window;

struct WindowOpenResult {
    std::unique_ptr<Window> window; ///< null on failure
    std::string error;              ///< for the player: what failed, and that --headless runs without
};

class Window {
public:
    /// Opens the window and makes its GL context current. Never throws and never aborts: without a
    /// display or GL 3.3 the result holds the reason.
    static WindowOpenResult open(Log& log, const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Pixels the frame is drawn at (differs from size() on high-density screens).
    glm::ivec2 drawableSize() const { return m_drawable; }
    glm::ivec2 size() const;

    /// Makes the context current and resizes the frame buffer to the drawable if the window changed.
    void beginFrame();
    /// Shows the frame (copy to the window, swap), then waits out the rest of the frame-rate cap.
    void endFrame();
    /// Real seconds between the last two endFrame calls, at most 0.25 (a stall must not make the game
    /// jump); 1 / target frame rate before the first frame.
    float frameSeconds() const { return m_frameSeconds; }

    /// The last frame drawn, rows from top to bottom.
    Image readFrame() const;
    /// Writes the last frame drawn as a PNG file.
    FileResult screenshot(const std::filesystem::path& path) const;

    void setFullscreen(bool on);
    bool fullscreen() const { return m_options.fullscreen; }
    void setSize(glm::ivec2 size);
    /// The top-left corner of the window on the desktop, in desktop coordinates.
    glm::ivec2 position() const;
    /// Moves the window; a place with no display under it is ignored (the monitor may be gone).
    void setPosition(glm::ivec2 position);
    /// The resolution of the display the window is on (its desktop mode), whatever the window's size.
    glm::ivec2 displaySize() const;
    /// The pixels per inch of that display, as it reports them (0 when it does not).
    float displayDpi() const;
    /// The picture the desktop shows for the window (title bar, task bar); `image` rows top down.
    void setIcon(const Image& image);
    void setVsync(bool on);
    bool vsync() const { return m_options.vsync; }
    /// While on, endFrame waits for the GL to finish the frame before showing it and measures the frame's
    /// work: the time from the end of the last frame's wait to then, without the wait for the display or
    /// the frame-rate cap. It costs a GPU some overlap of frames, so it is on only while someone reads it.
    void setWorkTiming(bool on) { m_workTiming = on; }
    /// Seconds of work of the last frame (with work timing on; else 0).
    float workSeconds() const { return m_workSeconds; }
    void setTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return m_options.targetFrameRate; }
    void setKeepAwake(bool on);
    void setTitle(const std::string& title);
    /// A message box over the window that waits for the player's OK; false when the system has none to
    /// show (a display without a window manager, the offscreen driver).
    bool showError(const std::string& title, const std::string& text) const;

    /// For the GL backend: the framebuffer (GL name) that the screen's cameras and overlays draw into.
    std::uint32_t frameBuffer() const { return m_fbo; }
    /// The GL version of the context, e.g. 33 for 3.3.
    int glVersion() const { return m_glVersion; }

private:
    struct Native;
    explicit Window(Log& log, const WindowOptions& options);
    void resizeFrameBuffer(glm::ivec2 size);

    Log& m_log;
    WindowOptions m_options;
    std::unique_ptr<Native> m_native;
    glm::ivec2 m_drawable{0};
    glm::ivec2 m_maxFrame{16384}; ///< the largest frame buffer the GL makes
    std::uint32_t m_fbo = 0;
    std::uint32_t m_colour = 0;
    std::uint32_t m_depth = 0;
    int m_glVersion = 0;
    float m_frameSeconds = 1.0f / 60.0f;
    bool m_workTiming = false;
    float m_workSeconds = 0;
    std::uint64_t m_lastFrameEnd = 0; ///< SDL performance counter
};

} // namespace engine
