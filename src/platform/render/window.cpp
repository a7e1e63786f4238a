/*
 * Turns command-line switches into window options, opens an SDL window with an OpenGL context, and
 * runs the frame cycle around an offscreen framebuffer. The opening call builds the object step by
 * step and hands it out only when each step has worked; a failure on the way destroys it, and the
 * destructor undoes just the steps that were reached. Each frame, beginFrame matches the
 * framebuffer to the drawable, the caller draws into it, and endFrame copies it to the window,
 * swaps and waits. The setters change the live window and keep m_options in step for the getters
 * and for endFrame.
 */
#include "platform/render/window.h"

#include "platform/core/log.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/common.hpp>

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {
namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// Splits at the first x or X and parses both halves as whole numbers. An empty half fails in
// from_chars, and so does a number too large for int.
std::optional<glm::ivec2> parseSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    int w = 0, h = 0;
    const auto* first = text.data();
    const auto [endW, errW] = std::from_chars(first, first + x, w);
    const auto [endH, errH] = std::from_chars(first + x + 1, first + text.size(), h);
    // The end pointers must reach the end of each half, because from_chars stops quietly at the
    // first character it can't use: "1280x720p" parses 720 but leaves endH on the "p", so it is
    // refused.
    if (errW != std::errc() || errH != std::errc() || endW != first + x || endH != first + text.size())
        return std::nullopt;
    // A negative number parses without error, so this range check is what turns it away.
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide)
        return std::nullopt;
    return glm::ivec2(w, h);
}

std::string headlessHint(const std::string& what) {
    return what + ". Run with --headless to play without a window.";
}

} // namespace

// Later switches override earlier ones. A malformed size drops everything read so far:
// "--fullscreen --size 10x10" returns the plain defaults and an error, without full screen.
WindowArgs parseWindowArgs(std::span<const std::string_view> args, const WindowOptions& defaults) {
    WindowArgs out{defaults, {}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--fullscreen") {
            out.options.fullscreen = true;
        } else if (a == "--windowed") {
            out.options.fullscreen = false;
        } else if (a == "--size" || a.starts_with("--size=")) {
            std::string_view value;
            if (a == "--size") {
                if (i + 1 >= args.size())
                    return {defaults, "--size needs a value such as 1280x720"};
                // Advancing i here consumes the value, so the loop doesn't read it again as a
                // switch. Whatever follows counts as the value: in "--size --fullscreen" the
                // second word is tried as a size and refused.
                value = args[++i];
            } else {
                // 7 is the length of "--size=". With nothing after it the value is empty and
                // parseSize refuses it.
                value = a.substr(7);
            }
            const auto size = parseSize(value);
            if (!size)
                return {defaults, "--size wants WIDTHxHEIGHT with each side from 64 to 16384, not '" +
                                      std::string(value) + "'"};
            out.options.size = *size;
        }
    }
    return out;
}

namespace {

std::string sizeText(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

/// The size shrunk, keeping its shape, to fit `bound`.
glm::ivec2 fitInto(glm::ivec2 size, glm::ivec2 bound) {
    // The smaller ratio rules, so both sides fit, and the 1.0 keeps a size that already fits from
    // growing: 1600x900 into 800x600 gives min(1, 0.5, 0.67) = 0.5, hence 800x450. Both sides of
    // the size must be above zero, as they are divisors.
    const double scale = std::min({1.0, double(bound.x) / size.x, double(bound.y) / size.y});
    // The conversion to integers rounds down, which could take a very thin side to 0; the maximum
    // keeps it at 1.
    return glm::max(glm::ivec2(glm::dvec2(size) * scale), glm::ivec2(1));
}

/// A window no larger than the display's usable area: a larger one would only cost a frame buffer nobody
/// sees (16384 × 16384 is 2 GiB with its depth). The offscreen driver's display is a stand-in of
/// 1024 × 768, not a screen, so there the GL limit alone bounds it.
glm::ivec2 fitDisplay(glm::ivec2 size, Log& log) {
    // The driver name is null until SDL's video has started, and a string_view can't be built from
    // null, so this may run only after SDL_InitSubSystem has succeeded.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")
        return size;
    SDL_Rect usable{};
    // If the display gives no usable bounds, the requested size stands. The zero checks also keep
    // fitInto from scaling to nothing.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return size;
    const glm::ivec2 fitted = fitInto(size, {usable.w, usable.h});
    if (fitted != size)
        log.warning("WINDOW", "a window of " + sizeText(size) + " does not fit the display (" +
                                  sizeText({usable.w, usable.h}) + "): it opens at " + sizeText(fitted));
    return fitted;
}

} // namespace

// The SDL handles stay behind this type so that the header needs no SDL include. A null or false
// field means that its step in open was not reached, and the destructor relies on that.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
};

Window::Window(Log& log, const WindowOptions& options)
    : m_log(log), m_options(options), m_native(std::make_unique<Native>()) {}

WindowOpenResult Window::open(Log& log, const WindowOptions& options) {
    // From here on w owns whatever gets created, so each early return below cleans up through the
    // destructor.
    std::unique_ptr<Window> w(new Window(log, options));
    Native& n = *w->m_native;
    // SDL 2.26's X11 and Wayland drivers read the class from these variables (no hint) when they start; one
    // the player set wins.
    if (!options.windowClass.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string error =
            headlessHint(std::string("No display for a window (") + SDL_GetError() + ")");
        log.error("WINDOW", error);
        return {nullptr, error};
    }
    n.videoStarted = true;
    // These attributes must be set before SDL_CreateWindow, since SDL picks the window's pixel
    // format from them; the context created later uses the version and profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn into our own framebuffer; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : 0;
    // The options may come from somewhere other than parseWindowArgs, so the range is enforced
    // again here.
    glm::ivec2 size = glm::clamp(options.size, glm::ivec2(kMinWindowSide), glm::ivec2(kMaxWindowSide));
    if (!options.fullscreen)
        size = fitDisplay(size, log);
    n.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                size.y, flags);
    if (n.window && options.position)
        w->setPosition(*options.position);
    if (!n.window) {
        const std::string error =
            headlessHint(std::string("The window could not be created (") + SDL_GetError() + ")");
        log.error("WINDOW", error);
        return {nullptr, error};
    }
    n.context = SDL_GL_CreateContext(n.window);
    if (!n.context) {
        const std::string error =
            headlessHint(std::string("No OpenGL 3.3 core context (") + SDL_GetError() + ")");
        log.error("WINDOW", error);
        return {nullptr, error};
    }
    SDL_GL_MakeCurrent(n.window, n.context);
    // Epoxy needs a current context to answer, hence the call after SDL_GL_MakeCurrent. It returns
    // ten times the major version plus the minor: 31 is 3.1, which is below 33 and is refused.
    w->m_glVersion = epoxy_gl_version();
    if (w->m_glVersion < 33) {
        const std::string error =
            headlessHint("OpenGL " + std::to_string(w->m_glVersion / 10) + "." +
                         std::to_string(w->m_glVersion % 10) + " is too old; 3.3 is needed");
        log.error("WINDOW", error);
        return {nullptr, error};
    }
    log.info("WINDOW", std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                           " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                           ", video driver " + SDL_GetCurrentVideoDriver());
    w->setVsync(options.vsync);
    w->setKeepAwake(options.keepAwake);
    // The frame buffer must be one the GL can make; a window whose drawable is larger shrinks to fit.
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The floor of 1 keeps the upper bound of the later clamps from falling below their lower
    // bound, even if a query left its zeros.
    w->m_maxFrame =
        glm::max(glm::min(glm::ivec2(renderbuffer), glm::ivec2(viewport[0], viewport[1])), glm::ivec2(1));
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(n.window, &dw, &dh);
    if (dw > w->m_maxFrame.x || dh > w->m_maxFrame.y) {
        // The GL limit counts pixels but SDL sizes windows in its own units, so the limit is
        // scaled by size / drawable first. A 1280x720 window with a 2560x1440 drawable and a limit
        // of 2048x2048 gets the bound 1024x1024, and fitInto makes it 1024x576.
        const glm::ivec2 fitted =
            fitInto(size, glm::ivec2(glm::dvec2(size) * glm::dvec2(w->m_maxFrame) / glm::dvec2(dw, dh)));
        log.warning("WINDOW", "a frame of " + sizeText({dw, dh}) + " is past the GL limit of " +
                                  sizeText(w->m_maxFrame) + ": the window shrinks to " + sizeText(fitted));
        SDL_SetWindowSize(n.window, fitted.x, fitted.y);
        SDL_GL_GetDrawableSize(n.window, &dw, &dh);
    }
    // The clamp is still needed after shrinking, since the window may not have taken the new size.
    w->resizeFrameBuffer(glm::clamp(glm::ivec2(dw, dh), glm::ivec2(1), w->m_maxFrame));
    // Starts the clock that the first endFrame measures from.
    w->m_lastFrameEnd = SDL_GetPerformanceCounter();
    w->m_frameSeconds = options.targetFrameRate > 0 ? 1.0f / float(options.targetFrameRate) : 1.0f / 60.0f;
    return {std::move(w), {}};
}

// The order matters: GL objects can be deleted only while their context is current, the context
// goes before its window, and video is shut down last.
Window::~Window() {
    Native& n = *m_native;
    if (n.context) {
        SDL_GL_MakeCurrent(n.window, n.context);
        // The three GL names are generated together in resizeFrameBuffer, so a nonzero m_fbo
        // stands for all of them.
        if (m_fbo) {
            glDeleteFramebuffers(1, &m_fbo);
            glDeleteRenderbuffers(1, &m_colour);
            glDeleteRenderbuffers(1, &m_depth);
        }
        SDL_GL_DeleteContext(n.context);
    }
    if (n.window)
        SDL_DestroyWindow(n.window);
    if (n.videoStarted) {
        SDL_EnableScreenSaver();
        // SDL counts the starts of a subsystem, so this balances the one made in open.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_native->window, &w, &h);
    return {w, h};
}

// The GL names are made once and only their storage is replaced, so the value from frameBuffer()
// stays the same across resizes. The framebuffer is left bound.
void Window::resizeFrameBuffer(glm::ivec2 size) {
    if (!m_fbo) {
        glGenFramebuffers(1, &m_fbo);
        glGenRenderbuffers(1, &m_colour);
        glGenRenderbuffers(1, &m_depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        m_log.error("WINDOW", "the frame buffer of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                  " is incomplete");
    // New renderbuffer storage has undefined contents, so it is cleared before anything can show
    // or read it.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_drawable = size;
}

void Window::beginFrame() {
    SDL_GL_MakeCurrent(m_native->window, m_native->context);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m_native->window, &dw, &dh);
    // A drawable past the GL limit (a window stretched by hand) gets the largest frame there is.
    const glm::ivec2 drawable = glm::clamp(glm::ivec2(dw, dh), glm::ivec2(1), m_maxFrame);
    // Storage is reallocated only when the size changes. A drawable of 0x0 has been raised to 1x1
    // by now, because an attachment without area would make the framebuffer incomplete.
    if (drawable != m_drawable)
        resizeFrameBuffer(drawable);
}

void Window::endFrame() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    if (m_workTiming) {
        // Without glFinish the counter would show only how long the commands took to issue.
        // Measuring before the copy and swap keeps the vsync wait out of the figure.
        glFinish();
        m_workSeconds = float(double(SDL_GetPerformanceCounter() - m_lastFrameEnd) / frequency);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, so pixels are copied one to one without scaling.
    glBlitFramebuffer(0, 0, m_drawable.x, m_drawable.y, 0, 0, m_drawable.x, m_drawable.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Puts the offscreen framebuffer back for drawing and reading; otherwise later GL calls would
    // go to the window's own.
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    SDL_GL_SwapWindow(m_native->window);

    // The wait covers what is left of the frame since the last one ended, cut to whole
    // milliseconds: at 50 frames per second the target is 20 ms, and after 12.5 ms of work
    // SDL_Delay gets 7.
    if (m_options.targetFrameRate > 0) {
        const double target = 1.0 / m_options.targetFrameRate;
        const double spent = double(SDL_GetPerformanceCounter() - m_lastFrameEnd) / frequency;
        if (spent < target)
            SDL_Delay(Uint32((target - spent) * 1000.0));
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A stall of 2 s is reported as 0.25. The clock below still takes the real time, so the rest
    // is dropped and not carried into the next frame.
    m_frameSeconds = float(std::min(double(now - m_lastFrameEnd) / frequency, 0.25));
    m_lastFrameEnd = now;
}

Image Window::readFrame() const {
    Image frame = Image::filled(m_drawable.x, m_drawable.y, Rgba{});
    std::vector<std::uint8_t> rows(frame.rgba.size());
    // Reads the offscreen framebuffer, which keeps its picture after the swap, while the window's
    // back buffer is undefined by then.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    // Rows must arrive without padding, as the stride assumes: at an alignment of 8, a row 5
    // pixels wide would take 24 bytes instead of 20.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_drawable.x, m_drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // Bytes per row, used to flip the picture: with a height of 3, row 0 of the result is copied
    // from GL row 2.
    const std::size_t stride = std::size_t(m_drawable.x) * 4;
    // GL rows start at the bottom; the screen has no alpha, so the picture is opaque.
    for (int y = 0; y < m_drawable.y; ++y)
        std::copy_n(rows.begin() + std::ptrdiff_t(std::size_t(m_drawable.y - 1 - y) * stride), stride,
                    frame.rgba.begin() + std::ptrdiff_t(std::size_t(y) * stride));
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4)
        frame.rgba[i] = 255;
    return frame;
}

FileResult Window::screenshot(const std::filesystem::path& path) const {
    FileResult result = writePngFile(path, readFrame());
    if (result.ok)
        m_log.info("WINDOW", "screenshot written to " + path.string());
    else
        m_log.error("WINDOW", "screenshot not written: " + result.error);
    return result;
}

void Window::setFullscreen(bool on) {
    // On failure the stored flag keeps its old value, so fullscreen() still matches the window.
    if (SDL_SetWindowFullscreen(m_native->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        m_log.warning("WINDOW", std::string("full screen could not be switched: ") + SDL_GetError());
        return;
    }
    m_options.fullscreen = on;
}

// Stores the clamped request, while size() asks SDL for the actual size. The framebuffer follows
// at the next beginFrame.
void Window::setSize(glm::ivec2 size) {
    size = glm::clamp(size, glm::ivec2(kMinWindowSide), glm::ivec2(kMaxWindowSide));
    SDL_SetWindowSize(m_native->window, size.x, size.y);
    m_options.size = size;
}

glm::ivec2 Window::position() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_native->window, &x, &y);
    return {x, y};
}

void Window::setPosition(glm::ivec2 position) {
    // Only where some display would still show the window's title bar.
    const SDL_Point corner{position.x + 40, position.y + 10};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            SDL_SetWindowPosition(m_native->window, position.x, position.y);
            return;
        }
    }
    m_log.info("WINDOW", "the remembered window position " + std::to_string(position.x) + ", " +
                             std::to_string(position.y) + " is off every display: the window stays centred");
}

glm::ivec2 Window::displaySize() const {
    SDL_DisplayMode mode;
    // SDL returns a negative index on failure; the maximum turns that into the first display.
    const int display = std::max(SDL_GetWindowDisplayIndex(m_native->window), 0);
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return size();
    return {mode.w, mode.h};
}

float Window::displayDpi() const {
    float diagonal = 0, horizontal = 0, vertical = 0;
    const int display = std::max(SDL_GetWindowDisplayIndex(m_native->window), 0);
    // Written as a negated comparison so that a NaN is refused as well as zero and negative
    // values.
    if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0 || !(vertical > 0))
        return 0;
    return vertical;
}

void Window::setIcon(const Image& image) {
    // The surface below reads the pixels through a raw pointer using only width and height, so the
    // buffer has to match them.
    if (!image.consistent())
        return;
    // The surface borrows the image's pixels without copying them, so the image must outlive it;
    // the const_cast is there because SDL takes a non-const pointer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        m_log.warning("WINDOW", std::string("the window icon could not be made: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(m_native->window, surface);
    // SDL_SetWindowIcon keeps its own copy, so the surface can go at once. Freeing it leaves the
    // borrowed pixels alone.
    SDL_FreeSurface(surface);
}

void Window::setVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
        m_log.info("WINDOW", std::string("vsync could not be ") + (on ? "enabled" : "disabled") + ": " +
                                 SDL_GetError());
    // Recorded even when the driver refuses, so vsync() tells what was asked for.
    m_options.vsync = on;
}

void Window::setTargetFrameRate(int framesPerSecond) {
    // A negative rate becomes 0, which endFrame takes as no cap.
    m_options.targetFrameRate = std::max(framesPerSecond, 0);
}

void Window::setKeepAwake(bool on) {
    // The screen saver setting belongs to SDL as a whole and not to this window, which is why the
    // destructor turns it back on.
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    m_options.keepAwake = on;
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(m_native->window, title.c_str());
    m_options.title = title;
}

bool Window::showError(const std::string& title, const std::string& text) const {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), m_native->window) == 0;
}

} // namespace engine
