#pragma once
// The game's icon, drawn in code: a white coach seen from the side on the menu's night blue, with the
// amber stripe of the title. The window shows it, and the build writes it as the desktop icon.

#include "platform/media/image.h"

namespace sefer::content {

/// A square icon of `size` pixels (at least 16), rows top down, transparent outside its rounded corners.
engine::Image paintGameIcon(int size);

} // namespace sefer::content
