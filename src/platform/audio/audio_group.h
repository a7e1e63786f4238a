#pragma once
// Which of the device's volumes a source answers to, and whether it holds while the game is paused.

namespace engine {

enum class AudioGroup {
    Effects,   ///< sounds of the world: held while paused
    Engine,    ///< engines and their valves: held while paused, under a volume of their own
    Interface, ///< the menus' own sounds: under the effects volume, and they play on while paused
};

} // namespace engine
