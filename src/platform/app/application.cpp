/*
 * Passes display requests to an attached backend and web addresses to the desktop. The keep-awake,
 * full-screen and resolution choices are stored even with no display, and keep-awake is applied
 * once one is attached. Addresses must pass a check before they reach the replaceable opener,
 * which by default starts a child process and does not wait for it.
 */
#include "platform/app/application.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

Application::Application(Log& log, std::filesystem::path dataDirectory)
    : m_log(log), m_dataDirectory(std::move(dataDirectory)), m_cacheDirectory(m_dataDirectory / "cache"),
      m_opener(openWithDesktopHandler) {}

void Application::setNeverSleep() {
    m_neverSleep = true;
    if (m_display)
        m_display->setKeepAwake(true);
}

void Application::setDisplay(DisplayBackend* display) {
    m_display = display;
    // Makes the order of setNeverSleep and setDisplay irrelevant: a request made before the window
    // existed takes effect here.
    if (m_display && m_neverSleep)
        m_display->setKeepAwake(true);
}

glm::ivec2 Application::currentResolution() const {
    return m_display ? m_display->currentResolution() : glm::ivec2(1920, 1080);
}

void Application::setWindowMode(bool fullScreen, glm::ivec2 windowSize) {
    m_fullScreen = fullScreen;
    if (m_display)
        m_display->setWindowMode(fullScreen, windowSize);
}

void Application::setResolution(glm::ivec2 size, bool fullScreen) {
    if (size.x <= 0 || size.y <= 0) {
        m_log.warning("APP", "ignoring a screen resolution of " + std::to_string(size.x) + " x " +
                                 std::to_string(size.y));
        return;
    }
    m_resolution = size;
    if (!m_keepWindowMode)
        m_fullScreen = fullScreen;
    // Passes the stored mode, not the argument, so a mode fixed by keepWindowMode wins over the
    // caller's.
    if (m_display)
        m_display->setResolution(size, m_fullScreen);
}

bool Application::isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    if (!startsWith("http://") && !startsWith("https://"))
        return false;
    // Control characters and blanks have no place in an address and could confuse the handler.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || u == ' ';
    });
}

bool Application::openUrl(std::string_view url) {
    if (!isWebAddress(url)) {
        m_log.warning("APP", "refusing to open '" + std::string(url) +
                                 "': only http and https addresses are opened");
        return false;
    }
    // An empty opener counts as a failed start instead of throwing.
    const bool started = m_opener && m_opener(std::string(url));
    if (!started)
        m_log.warning("APP", "could not start a handler for " + std::string(url));
    return started;
}

bool openWithDesktopHandler(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Success means only that the process was started, not that a page opened.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reap the handler when it exits so that no zombie is left behind.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace engine
