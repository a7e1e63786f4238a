/*
 * Reads a city's plate from its scene name and compares it with the saved start city.
 */
#include "bus/sehir_rolu.h"

#include "platform/core/scene.h"
#include "state/game_prefs.h"
#include "state/keys.h"

#include <charconv>
#include <string>

namespace sefer {

int sahnePlakasi(const engine::Scene& scene) {
    int plate = 0;
    const std::string& name = scene.name();
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), plate);
    // The whole name must be digits: "34" gives 34, while "34a" or a number too large for int
    // gives 0.
    return error == std::errc() && end == name.data() + name.size() ? plate : 0;
}

bool baslangicSehri(const engine::Component& c) {
    return prefsOf(c).getInt(keys::Baslangic) == sahnePlakasi(c.scene());
}

} // namespace sefer
