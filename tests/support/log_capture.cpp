/*
 * Filters its own vector of the lines, so the log keeps everything and can be asked again.
 */
#include "support/log_capture.h"

namespace engine::test {

std::vector<LogLine> linesAtLeast(const Log& log, LogLevel level, std::string_view category) {
    std::vector<LogLine> lines = log.lines();
    std::erase_if(lines, [&](const LogLine& line) {
        return line.level < level || (!category.empty() && line.category != category);
    });
    return lines;
}

} // namespace engine::test
