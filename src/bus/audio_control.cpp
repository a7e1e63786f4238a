/*
 * Creates three audio sources and plays the coach's sounds on them. Start clip and idle loop share
 * one source, while valve and door have their own, so that their volumes and groups stay
 * independent.
 */
#include "bus/audio_control.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace sefer {

void AudioControl::awake() {
    auto add = [this] {
        auto& s = gameObject().addComponent<engine::AudioSource>();
        // The sources must stay silent until they are told to play, as their clips are set later.
        s.playOnAwake = false;
        return engine::Ref<engine::AudioSource>(&s);
    };
    source = add();
    sourceVentil = add();
    // The engine and the valve answer to the engine volume of the settings; the door to the effects.
    source->group = engine::AudioGroup::Engine;
    sourceVentil->group = engine::AudioGroup::Engine;
    sourceDoor = add();
    sourceVentil->setLoop(true);
    sourceVentil->setClip(ventil);
    // Silenced before it starts, so the running loop is not heard until Ventil raises its volume;
    // Ventil never has to start it.
    sourceVentil->setVolume(0);
    sourceVentil->play();
}

void AudioControl::MotorBaslat() {
    // The start clip is a one-shot, so setting up the idle loop on the same source right after
    // does not replace it.
    if (source && motorBaslat)
        source->playOneShot(motorBaslat);
    Rolanti();
}

void AudioControl::Rolanti() {
    if (!source)
        return;
    source->setLoop(true);
    source->setClip(rolanti);
    source->play();
}

void AudioControl::UpdateRolantiLevel(float level) {
    if (source)
        source->setVolume(level);
}

void AudioControl::Ventil(float level) {
    if (sourceVentil)
        sourceVentil->setVolume(level);
}

void AudioControl::OpenCloseDoor() {
    if (sourceDoor && door)
        sourceDoor->playOneShot(door);
}

} // namespace sefer
