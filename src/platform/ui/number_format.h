#pragma once
// Numbers as the player's locale writes them. "N0" is a whole number with the locale's digit grouping
// and no decimals: Turkish 1.250, English 1,250. A Locale may be provided as an engine service; without
// one the game speaks Turkish.

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace engine::ui {

struct Locale {
    std::string name = "tr";
    std::string groupSeparator = ".";
    std::string decimalSeparator = ",";

    static Locale turkish();
    static Locale english();
    /// The locale the environment names (LC_ALL, then LC_NUMERIC, then LANG): English for "en…",
    /// Turkish for "tr…" and for anything unknown, unset or "C".
    static Locale fromEnvironment();
    /// The same choice from given values, the first non-empty one deciding.
    static Locale fromNames(std::string_view lcAll, std::string_view lcNumeric, std::string_view lang);
};

/// The engine's Locale service, or Turkish when none was provided.
const Locale& currentLocale(const Engine& engine);

/// "N0": digits grouped by three with the locale's separator, a leading '-' for negatives, no
/// decimals. Every value of long long, the most negative included.
std::string formatN0(long long value, const Locale& locale);

} // namespace engine::ui
