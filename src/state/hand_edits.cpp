/*
 * Compares the type of each stored value with the type keys::typeOf gives its key. A text under a
 * whole-number key becomes that number when all of it parses; the other mismatches are only
 * logged, and a key without a type is passed over. The first-run mark is looked at last, because a
 * missing or 0 mark beside progress keys lets ilkGirisHazirla add the keys that are absent.
 */
#include "state/hand_edits.h"

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "state/extra_keys.h"
#include "state/key_types.h"
#include "state/keys.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace sefer {
namespace {

/// The whole number a text holds ("40000", " -5 "), or nothing.
std::optional<std::int32_t> wholeNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // std::from_chars takes a leading minus but no plus, so "+5" would fail without this.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses a text with something left over: "12.5" stops at the dot. "3000000000"
    // is past 32 bits and comes back as an error, so it gives nothing either.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool isProgressKey(std::string_view key) {
    // The mark and the settings can stand in a store without any game played; counting them would
    // make such a store look like a player's game.
    if (key == keys::IlkGiris || key == keys::own::BaslangicFirmalari || key == keys::own::TestSurusuOtobus ||
        key.starts_with("Ayar"))
        return false;
    return keys::typeOf(key).has_value();
}

bool holdsProgress(const engine::PreferenceStore& prefs) {
    for (const auto& entry : prefs.entries())
        if (isProgressKey(entry.key))
            return true;
    return false;
}

void settleHandEdits(engine::PreferenceStore& prefs, engine::Log& log) {
    for (const auto& [key, value] : prefs.entries()) {
        const auto type = keys::typeOf(key);
        if (!type)
            continue;
        if (*type == keys::KeyType::Whole) {
            const auto* text = std::get_if<std::string>(&value);
            if (!text)
                continue;
            if (const auto number = wholeNumber(*text)) {
                log.warning("PREFS", "\"" + key + "\" holds the text '" + *text +
                                         "' where a whole number belongs: read as " +
                                         std::to_string(*number));
                prefs.setInt(key, *number);
            } else {
                log.warning("PREFS",
                            "\"" + key + "\" holds the text '" + *text +
                                "' where a whole number belongs: it reads as 0 and is left as it is");
            }
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            log.warning("PREFS", "\"" + key + "\" holds the number " + std::to_string(*number) +
                                     " where a text belongs: it reads as empty and is left as it is");
        }
    }
    const engine::PreferenceValue* mark = prefs.find(keys::IlkGiris);
    // A mark of the wrong type counts as set, the same rule ilkGirisHazirla follows, so the
    // warning appears only where that function would write.
    const bool marked =
        mark && !(std::holds_alternative<std::int32_t>(*mark) && std::get<std::int32_t>(*mark) == 0);
    if (!marked && holdsProgress(prefs))
        log.warning(
            "PREFS",
            "\"" + std::string(keys::IlkGiris) +
                "\" is missing or 0 beside the player's keys: a new game only fills in what they lack");
}

} // namespace sefer
