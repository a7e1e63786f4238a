#include "bus/sefer_sonu.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "state/keys.h"
#include "state/scene_indices.h"
#include "trip/ikram.h"

#include <limits>

namespace sefer {

namespace {

void writeEnd(engine::PreferenceStore& prefs, std::int32_t kat) {
    prefs.setInt(keys::Ikram, 0);
    std::int32_t para = prefs.getInt(keys::Para);
    const std::int32_t kazanc = prefs.getInt(keys::KAZANC);
    for (std::int32_t k = 0; k < kat; ++k)
        para = paraEkle(para, kazanc);
    prefs.setInt(keys::Para, para);
    prefs.setInt(keys::HedefLevel, scenes::AnaMenu);
}

} // namespace

bool seferSonuKaydet(engine::PreferenceStore& prefs, std::int32_t kat) {
    return prefs.transaction([&] { writeEnd(prefs, kat); });
}

TripEnd seferiBitir(engine::Engine& engine, std::int32_t kat) {
    // A click and a key, or the advert's reward and a key, can end the trip in the same frame; the first
    // one's scene change waits for the end of the frame, and the others must not pay again.
    if (engine.loadPending())
        return TripEnd::Leaving;
    auto& prefs = engine.get<engine::PreferenceStore>();
    if (!seferSonuKaydet(prefs, kat)) {
        if (kat > 0)
            return TripEnd::NotSaved;
        // No money moves: the same writes one by one hold for the session and ride along with the next
        // save, and the loading scene reads the main menu from them.
        writeEnd(prefs, 0);
    }
    engine.loadScene(scenes::Yukleme);
    return TripEnd::Left;
}

std::int64_t revenueLeftOut(std::int32_t para, std::int32_t kazanc, std::int32_t kat) {
    const std::int64_t wanted = std::int64_t(para) + std::int64_t(kazanc) * kat;
    const std::int64_t most = std::numeric_limits<std::int32_t>::max();
    return wanted > most ? wanted - most : 0;
}

} // namespace sefer
