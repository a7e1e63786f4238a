/*
 * Prints stored entries for the shell and turns a typed text into a stored value. setPref first
 * asks keys::typeOf what the key holds, then uses looksWhole and wholeNumber to choose between
 * storing a number, storing a text and refusing. Results go to `out` and refusals to `err`, with
 * exit code 0 or 1, and each key or text passes through escapedForTerminal before it is printed.
 */
#include "state/prefs_text.h"

#include "platform/prefs/preference_store.h"
#include "state/key_types.h"

#include <charconv>
#include <ostream>

namespace sefer {

namespace {
void printEntry(const engine::PreferenceEntry& e, std::ostream& out) {
    if (const auto* i = std::get_if<int32_t>(&e.value))
        out << '"' << escapedForTerminal(e.key) << "\" int " << *i << '\n';
    else
        out << '"' << escapedForTerminal(e.key) << "\" text \""
            << escapedForTerminal(std::get<std::string>(e.value)) << "\"\n";
}

/// Digits with at most a leading minus: what a person means as a whole number.
bool looksWhole(std::string_view text) {
    // Only the shape is judged, not the size: "99999999999" passes, while "-" alone and "+5" do
    // not.
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Needs the value to fit 32 bits as well: "2147483648" passes looksWhole but gives nothing here,
// because from_chars reports it out of range. setPref relies on that difference to tell a number
// that is too large from an ordinary text.
std::optional<int32_t> wholeNumber(const std::string& text) {
    int32_t v = 0;
    const char *begin = text.data(), *end = text.data() + text.size();
    if (begin != end && *begin == '+')
        return std::nullopt; // "+5" stays a text, as a person typing a number would not write it
    const auto [ptr, ec] = std::from_chars(begin, end, v);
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
    // A missing key is an error only for the exit code; the message says what the game would read
    // in its place.
    err << "sefer: no key \"" << escapedForTerminal(*key)
        << "\" in the saved game (it reads as 0 or empty)\n";
    return 1;
}

int setPref(engine::PreferenceStore& prefs, const std::string& key, const std::string& value,
            std::ostream& out, std::ostream& err) {
    const auto type = keys::typeOf(key);
    // This comes before any look at the digits, so "34" under a text key stays a text. A key
    // without a type equals neither KeyType and falls through both checks.
    if (type == keys::KeyType::Text) {
        prefs.setString(key, value);
        out << '"' << escapedForTerminal(key) << "\" text \"" << escapedForTerminal(value) << "\"\n";
        return 0;
    }
    if (type == keys::KeyType::Whole && !looksWhole(value)) {
        err << "sefer: the game reads \"" << escapedForTerminal(key) << "\" as a whole number, and \""
            << escapedForTerminal(value) << "\" is none; nothing was written\n";
        return 1;
    }
    // A whole-number key gets here only with digits, so it ends in the number or in the range
    // refusal. The last branch is left to keys without a type: there "007" is stored as 7, while
    // "12a" and "+5" are stored as texts.
    if (const auto number = wholeNumber(value)) {
        prefs.setInt(key, *number);
        out << '"' << escapedForTerminal(key) << "\" int " << *number << '\n';
    } else if (looksWhole(value)) {
        err << "sefer: " << escapedForTerminal(value)
            << " is past the whole numbers a key can hold (-2147483648 to 2147483647); nothing was written\n";
        return 1;
    } else {
        prefs.setString(key, value);
        out << '"' << escapedForTerminal(key) << "\" text \"" << escapedForTerminal(value) << "\"\n";
    }
    return 0;
}

// Works byte by byte; each `continue`, those inside the switch included, moves on to the next byte
// of the text, so an escaped byte is not appended a second time at the bottom of the loop.
std::string escapedForTerminal(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a byte above 0x7F would be negative and break the comparisons and
        // the shifts below.
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '"':
            shown += "\\\"";
            continue;
        case '\\':
            shown += "\\\\";
            continue;
        case '\n':
            shown += "\\n";
            continue;
        case '\t':
            shown += "\\t";
            continue;
        case '\r':
            shown += "\\r";
            continue;
        default:
            break;
        }
        // The two hex digits are the high and the low half of the byte: escape, 0x1B, is shown as
        // \x1b.
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
            continue;
        }
        // U+0080 … U+009F, the C1 controls (CSI among them), are C2 80 … C2 9F in UTF-8.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            shown += "\\u00";
            shown += kHex[next >> 4];
            shown += kHex[next & 0xF];
            // The second byte is already part of the escape; without this step it would be printed
            // raw after it.
            ++i;
            continue;
        }
        shown += char(byte);
    }
    return shown;
}

} // namespace sefer
