/*
 * Picks a locale from environment values or the engine's services and writes whole numbers with
 * its group separator. The choice rests on the language letters alone, so region and encoding have
 * no effect.
 */
#include "platform/ui/number_format.h"

#include "platform/core/engine.h"

#include <cctype>
#include <cstdlib>

namespace engine::ui {
namespace {

/// The language part of a locale name ("en_US.UTF-8" → "en"), lower case.
std::string language(std::string_view name) {
    std::string lang;
    for (char c : name) {
        // Stops at the first non-letter. The cast matters because isalpha is undefined for
        // negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return lang;
}

std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

} // namespace

Locale Locale::turkish() {
    return {"tr", ".", ","};
}

Locale Locale::english() {
    return {"en", ",", "."};
}

Locale Locale::fromNames(std::string_view lcAll, std::string_view lcNumeric, std::string_view lang) {
    for (std::string_view name : {lcAll, lcNumeric, lang}) {
        if (name.empty())
            continue;
        // The first non-empty name settles it even if unknown: "C" before "en_US" gives Turkish.
        return language(name) == "en" ? english() : turkish();
    }
    return turkish();
}

Locale Locale::fromEnvironment() {
    return fromNames(env("LC_ALL"), env("LC_NUMERIC"), env("LANG"));
}

const Locale& currentLocale(const Engine& engine) {
    // Static, because the function returns a reference that must outlive the call.
    static const Locale kTurkish = Locale::turkish();
    const Locale* provided = engine.find<Locale>();
    return provided ? *provided : kTurkish;
}

std::string formatN0(long long value, const Locale& locale) {
    // Through the unsigned magnitude, so that the most negative value has one too.
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits;
    // Runs at least once, so that zero gives "0". Digits are collected lowest first.
    do {
        digits.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);

    std::string out;
    if (negative)
        out.push_back('-');
    for (std::size_t i = digits.size(); i-- > 0;) {
        out.push_back(digits[i]);
        // `i` is the number of digits still to come: 1234567 gets a separator after 1 (i = 6) and
        // after 4 (i = 3).
        if (i != 0 && i % 3 == 0)
            out += locale.groupSeparator;
    }
    return out;
}

} // namespace engine::ui
