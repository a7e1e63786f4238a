#include "state/first_run.h"

#include "platform/prefs/preference_store.h"
#include "state/keys.h"

namespace sefer {

bool ilkGirisHazirla(engine::PreferenceStore& prefs) {
    if (prefs.getInt(keys::IlkGiris) != 0)
        return false;
    prefs.transaction([&] {
        prefs.setInt(keys::IlkGiris, 1);
        prefs.setInt(keys::Para, 100);
        prefs.setInt("Fortliner", 0);
        prefs.setInt("Travel", 0);
        prefs.setInt("Serta", 1);
        prefs.setInt("Starcity", 0);
        prefs.setString(keys::Otobus, "Serta");
        prefs.setInt(keys::terminalKey(34), 1);
        prefs.setInt(keys::terminalKey(25), 1);
    });
    return true;
}

} // namespace sefer
