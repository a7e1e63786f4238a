#pragma once
// The `sefer` command line: what to run (the game, `prefs`, `prefs set`, `--dump-scene`) and how.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
    std::optional<float> hour;     ///< the hour of the day the cities are lit for, instead of the clock's
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    int dumpScene = -1;
    std::optional<std::string> prefKey; ///< `prefs KEY`, `prefs set KEY VALUE`
    std::string prefValue;
    bool autopilot = false;                      ///< the game plays trips by itself
    std::optional<int> trips;                    ///< how many; none: one headless, on and on in the window
    std::optional<std::uint64_t> seed;           ///< every random choice of an autopilot run (default 1)
    std::optional<std::filesystem::path> report; ///< one JSON line per autopilot trip
    bool monkey = false; ///< headless autopilot: random controls pressed at random moments besides
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; ///< set when options is empty
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

/// The most simulated seconds a run or a script's wait may ask for: about eleven and a half days, far
/// past any scenario and well inside the frame counter.
inline constexpr double kMaxSeconds = 1'000'000.0;
/// A number of seconds written the same in every locale ("2.5"), from 0 to kMaxSeconds; nothing for
/// anything else (a sign, "inf", "nan", 1e300, trailing text).
std::optional<double> parseSeconds(std::string_view text);

/// The most trips one autopilot run may be asked for.
inline constexpr int kMaxTrips = 1'000'000;

/// Window sides the command line accepts; the window itself shrinks further to fit the display.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;

} // namespace sefer::app
