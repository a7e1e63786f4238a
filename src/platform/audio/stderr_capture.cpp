/*
 * Redirects the standard error descriptor itself to a temporary file, which also catches libraries
 * that bypass this program's own logging, then restores it and reads the file back. A separate
 * helper picks one telling line out of such text.
 */
#include "platform/audio/stderr_capture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

StderrCapture::StderrCapture() {
    // Text buffered earlier must reach the real standard error, not the file.
    std::fflush(stderr);
    // A file, not a pipe: a library that writes more than a pipe holds would block on a full pipe.
    char name[] = "/tmp/sefer-stderr-XXXXXX";
    m_file = ::mkstemp(name);
    if (m_file < 0)
        return;
    ::unlink(name);
    m_saved = ::dup(STDERR_FILENO);
    if (m_saved < 0 || ::dup2(m_file, STDERR_FILENO) < 0) {
        if (m_saved >= 0)
            ::close(m_saved);
        ::close(m_file);
        // With m_saved at -1, finish() returns an empty string and touches no descriptor.
        m_saved = m_file = -1;
    }
}

StderrCapture::~StderrCapture() {
    finish();
}

std::string StderrCapture::finish() {
    if (m_saved < 0)
        return {};
    // Buffered text still belongs to the capture, so it is flushed before the descriptor is
    // switched back.
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
    std::string held;
    // The writes left the shared file offset at the end; reading needs it at the start.
    if (::lseek(m_file, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_file, buffer, sizeof buffer)) > 0;)
            held.append(buffer, std::size_t(n));
    }
    ::close(m_file);
    m_file = -1;
    return held;
}

std::string firstReportLine(const std::string& report) {
    std::size_t from = 0;
    while (from < report.size()) {
        std::size_t end = report.find('\n', from);
        if (end == std::string::npos)
            end = report.size();
        std::string line = report.substr(from, end - from);
        from = end + 1;
        if (line.rfind("ALSA lib ", 0) == 0) {
            // "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'"
            const std::size_t close = line.find(") ");
            // Keeps what follows the first ") ", here "cannot find card '0'"; without one, only
            // the 9 characters of "ALSA lib " go.
            line = close == std::string::npos ? line.substr(9) : line.substr(close + 2);
        } else if (line.rfind("AL lib: ", 0) == 0) {
            const std::size_t close = line.find(") ");
            line = close == std::string::npos ? line.substr(8) : line.substr(close + 2);
        }
        // A line left blank once its prefix is gone is passed over too.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        return line.size() > 200 ? line.substr(0, 200) : line;
    }
    return {};
}

} // namespace engine
