#pragma once
// The keys the game and the UI ask about, and the gamepad's buttons. Shift, Ctrl and Alt stand for either
// side of the keyboard.
// Letters and digits follow the keyboard layout (the key labelled L is Key::L).

#include <cstddef>

namespace engine {

// One row per group reads better than one key per line.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Enter, Escape, Backspace, Delete, Tab,
    Left, Right, Up, Down, Home, End,
    Shift, Ctrl, Alt,
    F3, F11,
    // The gamepad's buttons, named by their place on a common pad.
    PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeftShoulder, PadRightShoulder,
    PadUp, PadDown, PadLeft, PadRight,
    Count
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

} // namespace engine
