#pragma once
// The saved game as the game's components reach it: the engine's preference store.

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"

namespace sefer {

inline engine::PreferenceStore& prefsOf(const engine::Component& c) {
    return c.engine().get<engine::PreferenceStore>();
}

} // namespace sefer
