#pragma once
// Where the saved game and the liveries live: --data-dir, else $SEFER_DATA_DIR, else
// $XDG_DATA_HOME/sefer, else ~/.local/share/sefer; and where what can be made again is kept: under the
// --data-dir when one is given, else $XDG_CACHE_HOME/sefer, else ~/.cache/sefer. Resolved once at
// start-up by the executable.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

/// Reads the process environment.
std::optional<std::string> processEnvironment(const char* name);

/// The directory to use; empty when nothing names one (no HOME either).
std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& commandLine,
                                           const EnvironmentLookup& env = processEnvironment);

/// The cache directory: `<commandLine>/cache` when a data directory was given on the command line, else
/// $XDG_CACHE_HOME/sefer, else ~/.cache/sefer; empty when nothing names one. Not created here.
std::filesystem::path resolveCacheDirectory(const std::optional<std::filesystem::path>& commandLine,
                                            const EnvironmentLookup& env = processEnvironment);

struct DataDirectoryResult {
    bool ok = false;
    std::string error; ///< a sentence for the player when not ok
};

/// Creates the directory (and its parents) if needed and checks that it is a writable directory.
/// Never deletes or replaces anything that is in the way.
DataDirectoryResult prepareDataDirectory(const std::filesystem::path& dir);

} // namespace engine
