#pragma once
// The refreshment package as money: its fixed price, and the refund that every backward path out of the
// trip preparation gives for a held package (the refreshment panel's and the ticket screen's back
// buttons).

#include <cstdint>
#include <string>

namespace engine {
class Engine;
class PreferenceStore;
} // namespace engine

namespace sefer {

inline constexpr int kIkramFiyati = 500; ///< TL, the same in the purchase and in every refund

/// If "İkram" reads 1: "Para" + kIkramFiyati and "İkram" = 0, saved together, so that a game killed in
/// between neither loses the money nor keeps the package as well. False when the disk refused that save:
/// the package is then still held, and the way back must not go on to where the package would be dropped.
bool ikramIadeEt(engine::PreferenceStore& prefs);

/// Why a way back stayed where it was: the refund of the held package could not be saved.
std::string ikramIadesiYazilamadi(std::int64_t para);

/// `para` + `tutar`, held at the limits of a 32-bit balance instead of wrapping round to a debt.
std::int32_t paraEkle(std::int32_t para, std::int32_t tutar);

} // namespace sefer
