#pragma once
// The names of the input axes Input answers getAxis with: the drive and steering axes that the keys, the
// gamepad's stick and triggers and the on-screen joystick all feed, and the mouse's look axes.

#include <string_view>

namespace engine::axes {

inline constexpr std::string_view Horizontal = "Horizontal"; ///< steering: right is positive
inline constexpr std::string_view Vertical = "Vertical";     ///< drive: forward is positive
inline constexpr std::string_view MouseX = "Mouse X";        ///< while the right button is held
inline constexpr std::string_view MouseY = "Mouse Y";

} // namespace engine::axes
