#pragma once
// Runs a shell command line (the real executable, as a player or a script starts it) and collects what
// it wrote.

#include <string>

namespace sefer::test {

struct CommandOutcome {
    int exitCode;       ///< -1 when it could not run or was killed
    std::string output; ///< standard output and error together
};

CommandOutcome runShellCommand(const std::string& command);

} // namespace sefer::test
