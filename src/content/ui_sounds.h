#pragma once
// The sound of the interface: a short soft tap when a finger goes down on a button.

#include "platform/audio/audio_clip.h"

namespace sefer::content {

/// 45 ms, mono: two partials under a quick attack and an exponential fall.
engine::AudioClipPtr makeTapClip();

} // namespace sefer::content
