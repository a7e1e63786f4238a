// Runs with ALSOFT_DRIVERS=null (set by CMake): OpenAL Soft opens its silent "No Output" device, which
// mixes in real time like a sound card would, so the OpenAL backend is exercised on machines without one.

#include "test_clips.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::test {
namespace {

// Counts audio lines at the given level or above, so zero at Warning rules out errors too.
std::size_t audioLines(const Log& log, LogLevel atLeast) {
    return linesAtLeast(log, atLeast, "AUDIO").size();
}

// Counts voices the backend really sounds. voiceCount also includes those that are paused or got
// no OpenAL source, and the tests below rely on the difference.
std::size_t audible(const AudioDevice& device) {
    const auto voices = device.voices();
    return std::size_t(std::count_if(voices.begin(), voices.end(), [](const auto& v) { return v.audible; }));
}

class OpenAlNull : public ::testing::Test {
protected:
    OpenAlNull() { engine.log().setEcho(false); }

    // Must stay the first member: the device and the source are built from it in declaration
    // order.
    Engine engine;
    AudioDevice& device = engine.provide(std::make_unique<AudioDevice>(engine));
    AudioSource& source = engine.activeScene().createObject("speaker").addComponent<AudioSource>();
};

TEST_F(OpenAlNull, OpensTheNullDeviceRatherThanFallingBack) {
    // A fallback to the silent backend would let playback state look right without touching
    // OpenAL, so this is checked on its own.
    EXPECT_FALSE(device.silent());
    EXPECT_NE(device.backendName().find("OpenAL Soft"), std::string::npos) << device.backendName();
    EXPECT_EQ(audioLines(engine.log(), LogLevel::Warning), 0u);
}

TEST_F(OpenAlNull, PlaysPausesAndStopsVoicesWithoutErrors) {
    source.setClip(toneClip(5.0));
    source.setLoop(true);
    source.spatialBlend = 1;
    source.play();
    // One looping clip, one mono shot and one stereo shot make the three voices expected below.
    source.playOneShot(toneClip(2.0, 660.0));
    source.playOneShot(stereoToneClip(2.0));
    engine.step();
    EXPECT_EQ(device.voiceCount(), 3u);
    EXPECT_EQ(audible(device), 3u) << "OpenAL reports the sources as playing";

    source.setPitch(-3.0f); // clamped: OpenAL would raise an error for this
    // Pausing holds the one-shots as well as the clip, hence zero audible voices, and play brings
    // all three back.
    source.pause();
    engine.step();
    EXPECT_EQ(audible(device), 0u);
    source.play();
    engine.step();
    EXPECT_EQ(audible(device), 3u);

    source.stop();
    EXPECT_EQ(device.voiceCount(), 0u);
    // One more frame after the stop, so that errors raised while releasing the voices would also
    // show in the log.
    engine.step();
    EXPECT_EQ(audioLines(engine.log(), LogLevel::Warning), 0u);
}

TEST_F(OpenAlNull, RunningOutOfOpenAlVoicesKeepsTheGameGoing) {
    // OpenAL Soft has 256 sources by default; ask for more.
    std::vector<AudioSource*> sources{&source};
    // With the fixture's source this makes 20 sources; at 16 one-shots each they ask for 320
    // voices, well above 256.
    for (int i = 0; i < 19; ++i)
        sources.push_back(&engine.activeScene().createObject("s").addComponent<AudioSource>());
    const AudioClipPtr clip = toneClip(3.0);
    for (AudioSource* s : sources)
        for (std::size_t k = 0; k < AudioSource::kMaxOneShots; ++k)
            s->playOneShot(clip);
    engine.step();
    EXPECT_EQ(device.voiceCount(), 320u);
    const std::size_t heard = audible(device);
    // The bounds are loose on purpose: most voices must sound and some must not, whatever the
    // exact limit.
    EXPECT_GE(heard, 200u);
    EXPECT_LT(heard, 320u);
    EXPECT_TRUE(std::all_of(sources.begin(), sources.end(), [](AudioSource* s) { return s->isPlaying(); }))
        << "game logic sees every one-shot, heard or not";
    EXPECT_GE(audioLines(engine.log(), LogLevel::Error), 1u);
    // About 30 more frames with voices still unheard; an error for each frame or voice would go
    // far beyond five lines.
    engine.runSeconds(0.5);
    EXPECT_LE(audioLines(engine.log(), LogLevel::Error), 5u) << "the log is not flooded";

    for (AudioSource* s : sources)
        s->stop();
    // Needs an OpenAL source again, which it can only get if the stops above gave theirs back.
    source.playOneShot(clip);
    engine.step();
    EXPECT_EQ(audible(device), 1u) << "freed voices are used again";
}

TEST(OpenAlNullDevices, TwoEnginesPlayOnTheirOwnContexts) {
    Engine first, second;
    first.log().setEcho(false);
    second.log().setEcho(false);
    AudioDevice& a = first.provide(std::make_unique<AudioDevice>(first));
    AudioDevice& b = second.provide(std::make_unique<AudioDevice>(second));
    ASSERT_FALSE(a.silent());
    ASSERT_FALSE(b.silent());
    auto& sa = first.activeScene().createObject("a").addComponent<AudioSource>();
    auto& sb = second.activeScene().createObject("b").addComponent<AudioSource>();
    sa.playOneShot(toneClip(2.0));
    sb.playOneShot(toneClip(2.0));
    sb.playOneShot(toneClip(2.0));
    first.step();
    second.step();
    // Stepping the first engine again after the second checks that it returns to its own context,
    // as OpenAL's current context is normally shared by the whole process. The differing counts,
    // one and two, would reveal voices that landed in the wrong one.
    first.step();
    EXPECT_EQ(audible(a), 1u);
    EXPECT_EQ(audible(b), 2u);
    EXPECT_EQ(audioLines(first.log(), LogLevel::Warning) + audioLines(second.log(), LogLevel::Warning), 0u);
}

TEST(OpenAlNullDevices, ADeviceThatDoesNotOpenMeansOneLineAndTheSilentBackend) {
    Engine engine;
    engine.log().setEcho(false);
    // Only the device name is set, so OpenAL is still tried first and the silent backend comes
    // from the failed open, not from the settings.
    AudioDevice& device = engine.provide(
        std::make_unique<AudioDevice>(engine, AudioDeviceSettings{.deviceName = "Sefer: no such device"}));
    EXPECT_TRUE(device.silent());
    EXPECT_EQ(device.backendName(), "silent");
    // Counting from Debug upwards makes this the total of audio lines at those levels, not just of
    // warnings.
    EXPECT_EQ(audioLines(engine.log(), LogLevel::Debug), 1u);
    EXPECT_TRUE(engine.log().contains("silent backend"));

    auto& source = engine.activeScene().createObject("s").addComponent<AudioSource>();
    source.setClip(toneClip(0.5));
    source.play();
    // Playback timing must match the other backends: the 0.5 s clip still plays at 0.45 s and has
    // ended by 0.55 s.
    engine.runSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    engine.runSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audioLines(engine.log(), LogLevel::Debug), 1u) << "and nothing more while it plays";
}

} // namespace
} // namespace engine::test
