#pragma once
// A stepped engine with the silent audio device and one object carrying an audio source, for the tests
// of playback state over simulated time (60 frames per second).

#include "test_clips.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

namespace engine::test {

class SilentAudio : public ::testing::Test {
protected:
    SilentAudio() { engine.log().setEcho(false); }

    Engine engine;
    AudioDevice& device =
        engine.provide(std::make_unique<AudioDevice>(engine, AudioDeviceSettings{AudioOutput::Silent}));
    GameObject& speaker = engine.activeScene().createObject("speaker");
    AudioSource& source = speaker.addComponent<AudioSource>();
};

} // namespace engine::test
