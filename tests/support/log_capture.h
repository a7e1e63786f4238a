#pragma once
// What a test reads of the engine's log: a log that keeps every line and echoes none, so that a test's
// output shows only its own failures, and the lines at or above a level, of one module or of all.

#include "platform/core/log.h"

#include <string_view>
#include <vector>

namespace engine::test {

class QuietLog : public Log {
public:
    QuietLog() { setEcho(false); }
};

/// The kept lines at `level` or above, in order; only those of `category` when one is given.
std::vector<LogLine> linesAtLeast(const Log& log, LogLevel level, std::string_view category = {});

} // namespace engine::test
