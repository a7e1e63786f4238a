#pragma once
// The role a city scene plays in the trip: a city scene is named by its plate code, and it is the start
// city when that number is the one stored under "Baslangic"; every other city scene is the destination.

namespace engine {
class Component;
class Scene;
} // namespace engine

namespace sefer {

/// The scene's name read as a decimal number; 0 when the name is not a number.
int sahnePlakasi(const engine::Scene& scene);
/// The scene of `c` is the start city of the trip: tested afresh on every call.
bool baslangicSehri(const engine::Component& c);

} // namespace sefer
