/*
 * Pays a held package's price back into the balance and clears the package in one transaction,
 * with the addition done in 64 bits.
 */
#include "trip/ikram.h"

#include "platform/prefs/preference_store.h"
#include "state/keys.h"
#include "state/purchase_reason.h"

#include <algorithm>
#include <limits>

namespace sefer {

bool ikramIadeEt(engine::PreferenceStore& prefs) {
    // Nothing to refund counts as success, so the way back stays open.
    if (prefs.getInt(keys::Ikram) != 1)
        return true;
    return prefs.transaction([&] {
        prefs.setInt(keys::Para, paraEkle(prefs.getInt(keys::Para), kIkramFiyati));
        prefs.setInt(keys::Ikram, 0);
    });
}

std::string ikramIadesiYazilamadi(std::int64_t para) {
    return "İkram iadesi kaydedilemedi, paket sende duruyor; yer açınca yeniden dene.\n" +
           kayitYazilamadi(para);
}

std::int32_t paraEkle(std::int32_t para, std::int32_t tutar) {
    // Widening one operand first avoids overflow: 2147483600 + 500 gives 2147484100, which the
    // clamp lowers to 2147483647.
    const std::int64_t toplam = static_cast<std::int64_t>(para) + tutar;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        toplam, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace sefer
