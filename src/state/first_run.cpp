#include "state/first_run.h"

#include "platform/prefs/preference_store.h"
#include "state/coach_models.h"
#include "state/keys.h"

#include <cstdint>
#include <string_view>
#include <variant>

namespace sefer {

bool ilkGirisHazirla(engine::PreferenceStore& prefs) {
    // A mark of the wrong type (a text that did not read as a number) is a hand edit of a game that was
    // set up: nothing of a new game is written.
    if (const engine::PreferenceValue* mark = prefs.find(keys::IlkGiris);
        mark && (!std::holds_alternative<std::int32_t>(*mark) || std::get<std::int32_t>(*mark) != 0))
        return false;
    // Without the mark, keys the player already has (money set from the shell, a game whose mark was
    // deleted) are theirs: the new game only fills in what is missing, and 100 TL never replaces them.
    auto setIntIfAbsent = [&](std::string_view key, std::int32_t value) {
        if (!prefs.find(key))
            prefs.setInt(key, value);
    };
    prefs.transaction([&] {
        prefs.setInt(keys::IlkGiris, 1);
        setIntIfAbsent(keys::Para, 100);
        for (const CoachModel& model : coachModels())
            setIntIfAbsent(model.name, model.startsOwned ? 1 : 0);
        if (!prefs.find(keys::Otobus))
            prefs.setString(keys::Otobus, starterCoach().name);
        setIntIfAbsent(keys::terminalKey(34), 1);
        setIntIfAbsent(keys::terminalKey(25), 1);
    });
    return true;
}

} // namespace sefer
