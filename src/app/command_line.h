#pragma once
// The `sefer` command line: what to run (the game, `prefs`, `prefs set`, `--dump-scene`) and how.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sefer::app {

enum class Command { Play, ShowPrefs, SetPref, DumpScene, Help };

struct Options {
    Command command = Command::Play;
    bool headless = false;
    bool fullscreen = false;
    std::optional<std::pair<int, int>> windowSize;
    std::optional<std::filesystem::path> dataDir;
    std::optional<double> seconds; ///< stop after this many simulated seconds
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    int dumpScene = -1;
    std::optional<std::string> prefKey; ///< `prefs KEY`, `prefs set KEY VALUE`
    std::string prefValue;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; ///< set when options is empty
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

} // namespace sefer::app
