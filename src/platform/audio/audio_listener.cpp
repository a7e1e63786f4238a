/*
 * Tells the engine's audio device, if there is one, when this listener is enabled or disabled, and
 * otherwise does nothing.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"

namespace engine {

void AudioListener::onEnable() {
    if (auto* device = engine().find<AudioDevice>())
        device->listenerEnabled(*this);
}

void AudioListener::onDisable() {
    if (auto* device = engine().find<AudioDevice>())
        device->listenerDisabled(*this);
}

} // namespace engine
