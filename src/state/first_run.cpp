/*
 * Writes the opening values of a new game once; any nonzero IlkGiris makes the call return false
 * and leave the store untouched.
 */
#include "state/first_run.h"

#include "platform/prefs/preference_store.h"
#include "state/coach_models.h"
#include "state/keys.h"

namespace sefer {

bool ilkGirisHazirla(engine::PreferenceStore& prefs) {
    if (prefs.getInt(keys::IlkGiris) != 0)
        return false;
    prefs.transaction([&] {
        prefs.setInt(keys::IlkGiris, 1);
        prefs.setInt(keys::Para, 100);
        // Models not owned get an explicit 0: Serta reads 1, the other three 0.
        for (const CoachModel& model : coachModels())
            prefs.setInt(model.name, model.startsOwned ? 1 : 0);
        prefs.setString(keys::Otobus, starterCoach().name);
        prefs.setInt(keys::terminalKey(34), 1);
        prefs.setInt(keys::terminalKey(25), 1);
    });
    return true;
}

} // namespace sefer
