#pragma once
// What a city's terminal costs: a smooth function of the province's population, so that a big city's
// terminal is dearer than a small one's. Used by the terminal map's builder for each marker's price.

namespace sefer {

inline constexpr int kEnUcuzTerminal = 750;     ///< TL, the smallest provinces (about 90 000 people)
inline constexpr int kEnPahaliTerminal = 15000; ///< TL, the largest (İstanbul, about 15.7 million)

/// The price in whole lira, a multiple of 50: a power of the population (equal steps on a log scale of
/// the population give equal price ratios), kept within [kEnUcuzTerminal, kEnPahaliTerminal].
int terminalFiyati(int nufus);

} // namespace sefer
