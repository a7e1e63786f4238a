#include "state/first_run.h"

#include "platform/prefs/preference_store.h"
#include "state/coach_models.h"
#include "state/hand_edits.h"
#include "state/keys.h"

#include <cstdint>
#include <variant>

namespace sefer {

bool ilkGirisHazirla(engine::PreferenceStore& prefs) {
    // A mark of the wrong type ("1" as a text that did not read as a number), or none beside the player's
    // money and coaches, is a hand edit, not a new game: 100 TL must not be written over the player's.
    if (const engine::PreferenceValue* mark = prefs.find(keys::IlkGiris);
        mark && (!std::holds_alternative<std::int32_t>(*mark) || std::get<std::int32_t>(*mark) != 0))
        return false;
    if (holdsProgress(prefs))
        return false;
    prefs.transaction([&] {
        prefs.setInt(keys::IlkGiris, 1);
        prefs.setInt(keys::Para, 100);
        for (const CoachModel& model : coachModels())
            prefs.setInt(model.name, model.startsOwned ? 1 : 0);
        prefs.setString(keys::Otobus, starterCoach().name);
        prefs.setInt(keys::terminalKey(34), 1);
        prefs.setInt(keys::terminalKey(25), 1);
    });
    return true;
}

} // namespace sefer
