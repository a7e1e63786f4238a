#pragma once
// The engine's one debug log: lines with a category and a level, echoed to stderr and kept in memory so
// that tests can read what was logged. Owned by the engine instance; modules get it by reference.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string category; ///< module prefix, "PREFS", "HTTP", "GAME" …
    std::string message;
};

// Thread-safe: worker threads (scene builders, downloads, decoders) log too.
class Log {
public:
    void write(LogLevel level, std::string_view category, std::string_view message);
    void debug(std::string_view category, std::string_view message) {
        write(LogLevel::Debug, category, message);
    }
    void info(std::string_view category, std::string_view message) {
        write(LogLevel::Info, category, message);
    }
    void warning(std::string_view category, std::string_view message) {
        write(LogLevel::Warning, category, message);
    }
    void error(std::string_view category, std::string_view message) {
        write(LogLevel::Error, category, message);
    }

    /// Lines at or above this level are echoed to stderr (default: Info). Every line is kept regardless.
    void setEchoLevel(LogLevel level);
    void setEcho(bool on);

    std::vector<LogLine> lines() const;
    /// True when some kept line's message contains `fragment`.
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear();

private:
    static constexpr std::size_t kMaxKeptLines = 10000; ///< oldest lines are dropped beyond this

    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    LogLevel m_echoLevel = LogLevel::Info;
    bool m_echo = true;
};

} // namespace engine
