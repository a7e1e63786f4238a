// Runs with ALSOFT_CONF pointing at a configuration (written by CMake) that sends OpenAL Soft's output to
// a WAV file through its "wave" driver: what the game plays must end up in that file.

#include "test_clips.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_file.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace engine::test {
namespace {

/// The `file = …` line of the configuration named by ALSOFT_CONF.
std::filesystem::path waveOutput() {
    const char* conf = std::getenv("ALSOFT_CONF");
    if (!conf)
        return {};
    std::ifstream in(conf);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("file = ", 0) == 0)
            return line.substr(7);
    return {};
}

TEST(OpenAlWave, APlayedClipEndsUpInTheWaveFile) {
    const std::filesystem::path output = waveOutput();
    ASSERT_FALSE(output.empty()) << "ALSOFT_CONF must name a wave driver configuration";
    std::filesystem::remove(output);
    {
        Engine engine;
        engine.log().setEcho(false);
        AudioDevice& device = engine.provide(std::make_unique<AudioDevice>(engine));
        ASSERT_FALSE(device.silent());
        auto& source = engine.activeScene().createObject("speaker").addComponent<AudioSource>();
        source.setClip(toneClip(2.0, 440.0, 44100, 0.5f));
        source.setLoop(true);
        source.play();
        // The wave driver mixes in real time: let about 0.4 s of sound through, stepping as a game would.
        for (int frame = 0; frame < 24; ++frame) {
            engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 60));
        }
        EXPECT_TRUE(source.isPlaying());
        EXPECT_FALSE(engine.log().contains("OpenAL error"));
    } // closing the device completes the file

    engine::test::QuietLog log;
    const ClipResult recorded = loadWavFile(output, log);
    ASSERT_TRUE(recorded) << recorded.error;
    const AudioClip& clip = *recorded.clip;
    EXPECT_GT(clip.length(), 0.1);

    // Measure the part that sounds: its loudness and its pitch (from zero crossings of channel 0).
    double sum = 0;
    std::size_t loud = 0, crossings = 0, first = clip.frameCount(), last = 0;
    for (std::size_t i = 0; i < clip.frameCount(); ++i) {
        const float s = clip.sample(i, 0);
        if (std::abs(s) > 0.05f) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, last) << "the file is silent";
    for (std::size_t i = first; i <= last; ++i) {
        const float s = clip.sample(i, 0);
        sum += double(s) * s;
        ++loud;
        if (i > first && (clip.sample(i - 1, 0) < 0) != (s < 0))
            ++crossings;
    }
    const double rms = std::sqrt(sum / double(loud));
    const double hz = double(crossings) / 2.0 / (double(last - first) / clip.sampleRate());
    EXPECT_GT(rms, 0.05);
    EXPECT_NEAR(hz, 440.0, 10.0);
    std::filesystem::remove(output);
}

} // namespace
} // namespace engine::test
