#pragma once
// The refreshment package as money: its fixed price, and the refund that every backward path out of the
// trip preparation gives for a held package (the refreshment panel's and the ticket screen's back
// buttons).

#include <cstdint>

namespace engine {
class PreferenceStore;
}

namespace sefer {

inline constexpr int kIkramFiyati = 500; ///< TL, the same in the purchase and in every refund

/// If "İkram" reads 1: "Para" + kIkramFiyati and "İkram" = 0, saved together, so that a game killed in
/// between neither loses the money nor keeps the package as well. Returns whether it refunded.
bool ikramIadeEt(engine::PreferenceStore& prefs);

/// `para` + `tutar`, held at the limits of a 32-bit balance instead of wrapping round to a debt.
std::int32_t paraEkle(std::int32_t para, std::int32_t tutar);

} // namespace sefer
