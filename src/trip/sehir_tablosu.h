#pragma once
// The city table: the 81 province names in plate-code order, so that plate code p is entry p − 1. Every
// class that shows city names builds its own copy, from the province table, when it is constructed.

#include "state/provinces.h"

#include <array>
#include <string>

namespace sefer {

using SehirTablosu = std::array<std::string, kProvinceCount>;

/// A fresh copy of the table.
SehirTablosu sehirTablosu();

/// The name of plate code `plaka`; empty for a code outside 1 … 81, so that a mis-wired marker shows no
/// name instead of reading past the table.
std::string sehirAdi(const SehirTablosu& sehirler, int plaka);

} // namespace sefer
