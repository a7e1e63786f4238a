/*
 * Runs the command through popen, reads its output to the end and only then takes the exit status,
 * since a child blocked on a full pipe would never finish.
 */
#include "support/shell_command.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace sefer::test {

CommandOutcome runShellCommand(const std::string& command) {
    CommandOutcome run{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace sefer::test
