#pragma once
// The ticket sales table: seats per coach model, and the range the number of tickets sold is drawn from
// for a price band, with or without a refreshment package. Cheaper tickets and a package sell more.

#include <optional>
#include <string_view>

namespace sefer {

/// The lowest price that sells any tickets; at this price less one and below nothing is drawn.
inline constexpr int kEnDusukSatisFiyati = 51;

/// Seats counted by ticket sales: the coach model's seats, 0 for a name that is not a model.
int koltukSayisi(std::string_view otobus);

/// The tickets sold are a whole number in [alt, ust).
struct SatisAraligi {
    int alt;
    int ust;

    bool operator==(const SatisAraligi&) const = default;
};

/// The range for a ticket price of `fiyat` whole lira on a coach of `koltuk` seats; none at 50 TL and
/// below, where nothing is drawn.
std::optional<SatisAraligi> satisAraligi(int fiyat, int koltuk, bool ikram);

} // namespace sefer
