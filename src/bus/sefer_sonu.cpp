/*
 * Writes the end of a trip to the saved game and then opens the loading scene.
 */
#include "bus/sefer_sonu.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "state/keys.h"
#include "state/scene_indices.h"
#include "trip/ikram.h"

namespace sefer {

void seferSonuKaydet(engine::PreferenceStore& prefs, std::int32_t kat) {
    prefs.transaction([&] {
        prefs.setInt(keys::Ikram, 0);
        std::int32_t para = prefs.getInt(keys::Para);
        const std::int32_t kazanc = prefs.getInt(keys::KAZANC);
        // Added one at a time through paraEkle: 100 with a revenue of 50 and kat 2 becomes 150,
        // then 200; kat 0 leaves the balance alone.
        for (std::int32_t k = 0; k < kat; ++k)
            para = paraEkle(para, kazanc);
        prefs.setInt(keys::Para, para);
        prefs.setInt(keys::HedefLevel, scenes::AnaMenu);
    });
}

void seferiBitir(engine::Engine& engine, std::int32_t kat) {
    // Saved first, since the loading scene goes by the stored target.
    seferSonuKaydet(engine.get<engine::PreferenceStore>(), kat);
    engine.loadScene(scenes::Yukleme);
}

} // namespace sefer
