/*
 * Prints saved entries and writes one from shell text. The text alone decides the stored type: it
 * is parsed as a 32-bit integer first and kept as a string when that fails. Printing and writing
 * use the same line format, so a write's echo looks like the entry shown later.
 */
#include "app/prefs_command.h"

#include "platform/prefs/preference_store.h"

#include <charconv>
#include <ostream>

namespace sefer::app {

namespace {
void printEntry(const engine::PreferenceEntry& e, std::ostream& out) {
    if (const auto* i = std::get_if<int32_t>(&e.value))
        out << '"' << e.key << "\" int " << *i << '\n';
    else
        out << '"' << e.key << "\" text \"" << std::get<std::string>(e.value) << "\"\n";
}

std::optional<int32_t> wholeNumber(const std::string& text) {
    int32_t v = 0;
    const char *begin = text.data(), *end = text.data() + text.size();
    if (begin != end && *begin == '+')
        return std::nullopt; // "+5" stays a text, as a person typing a number would not write it
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    // The number must use up the whole text: "12a" parses as 12 but stops at the "a", and
    // "2147483648" is out of range, so both stay texts, while "-5" passes.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return v;
}
} // namespace

int showPrefs(const engine::PreferenceStore& prefs, const std::optional<std::string>& key, std::ostream& out,
              std::ostream& err) {
    const auto entries = prefs.entries();
    if (!key) {
        for (const auto& e : entries)
            printEntry(e, out);
        return 0;
    }
    for (const auto& e : entries) {
        if (e.key == *key) {
            printEntry(e, out);
            return 0;
        }
    }
    err << "sefer: no key \"" << *key << "\" in the saved game (it reads as 0 or empty)\n";
    return 1;
}

int setPref(engine::PreferenceStore& prefs, const std::string& key, const std::string& value,
            std::ostream& out) {
    // This tests whether a number was found, not its value, so "0" is stored as an integer.
    // Leading zeros are lost: "007" is stored and echoed as 7.
    if (const auto number = wholeNumber(value)) {
        prefs.setInt(key, *number);
        out << '"' << key << "\" int " << *number << '\n';
    } else {
        prefs.setString(key, value);
        out << '"' << key << "\" text \"" << value << "\"\n";
    }
    return 0;
}

} // namespace sefer::app
