/*
 * Picks the data and cache directories from the command line and environment, then makes the data
 * directory usable. Both resolvers take the first source that gives a value and touch no files; an
 * empty path means none did, and prepareDataDirectory turns that into an error for the player.
 */
#include "platform/app/data_directory.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace engine {

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the resolvers fall through to the next source.
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& commandLine,
                                           const EnvironmentLookup& env) {
    if (commandLine && !commandLine->empty())
        return *commandLine;
    // Used exactly as given, whereas the shared base directories below get a "sefer" folder:
    // XDG_DATA_HOME=/data gives /data/sefer.
    if (auto dir = env("SEFER_DATA_DIR"))
        return *dir;
    if (auto xdg = env("XDG_DATA_HOME"))
        return std::filesystem::path(*xdg) / "sefer";
    if (auto home = env("HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / "sefer";
    return {};
}

std::filesystem::path resolveCacheDirectory(const std::optional<std::filesystem::path>& commandLine,
                                            const EnvironmentLookup& env) {
    if (commandLine && !commandLine->empty())
        return *commandLine / "cache";
    if (auto xdg = env("XDG_CACHE_HOME"))
        return std::filesystem::path(*xdg) / "sefer";
    if (auto home = env("HOME"))
        return std::filesystem::path(*home) / ".cache" / "sefer";
    return {};
}

DataDirectoryResult prepareDataDirectory(const std::filesystem::path& dir) {
    if (dir.empty())
        return {false, "no data directory: set HOME, SEFER_DATA_DIR or pass --data-dir DIR"};
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
        return {false, "the data directory '" + dir.string() + "' exists but is not a directory"};
    std::filesystem::create_directories(dir, ec);
    // The error code decides, because create_directories also returns false when the directory
    // already exists.
    if (ec)
        return {false, "cannot create the data directory '" + dir.string() + "': " + ec.message()};
    // Creating files in a directory takes search permission as well as write permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return {false, "the data directory '" + dir.string() + "' is not writable"};
    return {true, {}};
}

} // namespace engine
