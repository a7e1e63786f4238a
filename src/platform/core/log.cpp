/*
 * Stores log lines oldest first and optionally echoes them to stderr, with one mutex guarding both
 * the lines and the echo settings.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine {

namespace {
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::write(LogLevel level, std::string_view category, std::string_view message) {
    // Held through echo and storage, so lines from different threads neither mix nor change order
    // between the two.
    std::lock_guard lock(m_mutex);
    if (m_echo && level >= m_echoLevel) {
        if (level >= LogLevel::Warning)
            std::fprintf(stderr, "[%s] ", levelName(level));
        // The explicit lengths are needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s: %.*s\n", int(category.size()), category.data(), int(message.size()),
                     message.data());
    }
    // Dropping half at once spares shifting the list on each write: at 10000 lines the oldest 5000
    // go, and this one makes 5001.
    if (m_lines.size() >= kMaxKeptLines)
        m_lines.erase(m_lines.begin(), m_lines.begin() + kMaxKeptLines / 2);
    m_lines.push_back({level, std::string(category), std::string(message)});
}

void Log::setEchoLevel(LogLevel level) {
    std::lock_guard lock(m_mutex);
    m_echoLevel = level;
}

void Log::setEcho(bool on) {
    std::lock_guard lock(m_mutex);
    m_echo = on;
}

std::vector<LogLine> Log::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool Log::contains(std::string_view fragment) const {
    // Takes no lock itself, since count does and the mutex is not recursive.
    return count(fragment) > 0;
}

std::size_t Log::count(std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    for (const auto& line : m_lines)
        if (line.message.find(fragment) != std::string::npos)
            ++n;
    return n;
}

void Log::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace engine
