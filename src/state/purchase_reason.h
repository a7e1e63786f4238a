#pragma once
// Why a purchase was refused, in the player's words and with the figures, shown under the screen's own
// refusal message: the balance is short of the price, or the saved game would not take the purchase.

#include <cstdint>
#include <string>

namespace sefer {

/// "Yetersiz bakiye: 500 TL gerekli, kasanda 100 TL".
std::string yetersizBakiye(std::int64_t fiyat, std::int64_t para);
/// The purchase was taken back because the saved game could not be written; `para` is what is left.
std::string kayitYazilamadi(std::int64_t para);
/// "Kasanda 1.250 TL": the balance line of the screens that spend money.
std::string kasaYazisi(std::int64_t para);

/// The balance covers `fiyat`, worked out in 64 bits so that no balance or price wraps round.
constexpr bool karsilar(std::int64_t para, std::int64_t fiyat) {
    return para - fiyat >= 0;
}

} // namespace sefer
