#include "trip/terminal_fiyati.h"

#include <algorithm>
#include <cmath>

namespace sefer {

namespace {
constexpr double kEnKucukNufus = 90'000;
constexpr double kEnBuyukNufus = 15'660'000;
constexpr int kYuvarlama = 50;
} // namespace

int terminalFiyati(int nufus) {
    const double n = std::clamp(static_cast<double>(nufus), kEnKucukNufus, kEnBuyukNufus);
    // t runs from 0 for the smallest province to 1 for the largest on a log scale of the population.
    const double t = std::log(n / kEnKucukNufus) / std::log(kEnBuyukNufus / kEnKucukNufus);
    const double fiyat =
        kEnUcuzTerminal * std::pow(static_cast<double>(kEnPahaliTerminal) / kEnUcuzTerminal, t);
    const int yuvarlanmis = static_cast<int>(std::lround(fiyat / kYuvarlama)) * kYuvarlama;
    return std::clamp(yuvarlanmis, kEnUcuzTerminal, kEnPahaliTerminal);
}

} // namespace sefer
