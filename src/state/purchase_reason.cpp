/*
 * Puts fixed Turkish wording around amounts from paraYazisi, so figures read as elsewhere. The
 * callers decide which sentence applies; no balance is compared here.
 */
#include "state/purchase_reason.h"

#include "state/money_text.h"

namespace sefer {

std::string yetersizBakiye(std::int64_t fiyat, std::int64_t para) {
    return "Yetersiz bakiye: " + paraYazisi(fiyat) + " gerekli, kasanda " + paraYazisi(para);
}

std::string kayitYazilamadi(std::int64_t para) {
    return "Oyun kaydı diske yazılamadı (disk dolu olabilir), kasanda " + paraYazisi(para);
}

std::string kasaYazisi(std::int64_t para) {
    return "Kasanda " + paraYazisi(para);
}

} // namespace sefer
