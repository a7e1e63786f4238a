/*
 * Fills the table by each province's own plate code, so the order of provinces() does not matter;
 * lookups check the range before indexing.
 */
#include "trip/sehir_tablosu.h"

#include "state/provinces.h"

namespace sefer {

SehirTablosu sehirTablosu() {
    SehirTablosu sehirler;
    for (const Province& p : provinces())
        sehirler[static_cast<std::size_t>(p.plate - 1)] = p.name;
    return sehirler;
}

std::string sehirAdi(const SehirTablosu& sehirler, int plaka) {
    if (plaka < 1 || plaka > kProvinceCount)
        return {};
    return sehirler[static_cast<std::size_t>(plaka - 1)];
}

} // namespace sefer
