#pragma once
// The ticket price slider's range and its starting price, in whole lira: the ticket screen sets its
// slider with them, and the route screen estimates a trip's income over the same range.

namespace sefer::content::ticketPrice {

inline constexpr float kMin = 30;
inline constexpr float kMax = 150;
inline constexpr float kStart = 75;

} // namespace sefer::content::ticketPrice
