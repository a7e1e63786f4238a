/*
 * Drives an AudioSource frame by frame in simulated time and compares two views of it: what game
 * code sees (isPlaying, time, oneShotCount) and what the device holds (voiceCount and the mix of
 * each voice). Changes to pitch, volume, position or blend are checked on the device after an
 * engine step, because that is when they reach it; stopping and disabling are checked without one.
 * Clip lengths and run times are chosen so that a check falls a few frames before or after an
 * expected end, not on it. The AudioSourceScene tests build their own engine, to cover scene
 * loading and running with no device.
 */
#include "audio_fixture.h"

#include "platform/audio/audio_listener.h"

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

TEST_F(SilentAudio, ClipPlaysForItsLengthInSimulatedTimeAndLeavesTheBackend) {
    source.setClip(toneClip(0.5));
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // At 60 frames per second this is 27 frames, three short of the clip's end at frame 30. The
    // 0.1 s that follows reaches frame 33, so rounding at the exact end cannot decide the result.
    engine.runSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.45, 1e-6);
    EXPECT_EQ(device.voiceCount(), 1u);
    engine.runSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(device.voiceCount(), 0u) << "an ended voice is released at the end of the frame";
}

TEST_F(SilentAudio, StopEndsAtOnceAndPlayStartsAgainFromTheBeginning) {
    source.setClip(toneClip(1.0));
    source.play();
    engine.runSeconds(0.5);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device.voiceCount(), 0u) << "stop reaches the backend without waiting for the frame's end";
    source.play();
    EXPECT_NEAR(source.time(), 0.0, 1e-9);
    // Had play carried on from 0.5 s, the 1.0 s clip would have ended after another 0.5 s. Still
    // playing 0.9 s later shows that it began again from zero.
    engine.runSeconds(0.9);
    EXPECT_TRUE(source.isPlaying()) << "the second play runs its full length";
}

TEST_F(SilentAudio, PlayWhilePlayingRestartsTheClip) {
    source.setClip(toneClip(1.0));
    source.play();
    engine.runSeconds(0.6);
    source.play();
    // The two runs add up to 1.2 s, more than the clip's 1.0 s, so it can only still be playing if
    // the second play reset its start. The time of 0.6 s counts from that second play.
    engine.runSeconds(0.6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.6, 1e-6);
    EXPECT_EQ(device.voiceCount(), 1u) << "the restarted voice replaced the old one";
}

TEST_F(SilentAudio, LoopKeepsPlayingAndEndsWithinAPassOnceLoopIsCleared) {
    source.setClip(toneClip(0.5));
    source.setLoop(true);
    source.play();
    // Three whole passes of 0.5 s take 1.5 s, which leaves 0.2 s into the fourth.
    engine.runSeconds(1.7);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2, 1e-6) << "time stays within one pass";
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_TRUE(device.voices()[0].mix.loop);
    // The current pass still has 0.3 s to go: 0.25 s later it stands at 0.45 s and plays, and 0.1
    // s more takes it past 0.5 s. Measuring the whole 1.7 s against the clip's length would cut it
    // off right here.
    source.setLoop(false);
    engine.runSeconds(0.25);
    EXPECT_TRUE(source.isPlaying());
    engine.runSeconds(0.1);
    EXPECT_FALSE(source.isPlaying()) << "the last pass ended at 0.5 s into it";
}

TEST_F(SilentAudio, PitchChangesHowFastTheClipRuns) {
    source.setClip(toneClip(0.5));
    source.setPitch(2.0f);
    source.play();
    // At double pitch 0.2 s uses up 0.4 s of the clip; the next 0.1 s would bring it to 0.6 s,
    // beyond its end.
    engine.runSeconds(0.2);
    EXPECT_TRUE(source.isPlaying());
    engine.runSeconds(0.1);
    EXPECT_FALSE(source.isPlaying()) << "twice the rate: 0.5 s of clip in 0.25 s";

    // A pitch change mid-way counts the time before it at the old rate.
    source.setPitch(1.0f);
    source.play();
    engine.runSeconds(0.2);
    source.setPitch(0.5f);
    // 0.5 s at half pitch adds 0.25 s to the 0.2 s already played, giving 0.45 s. Applying the new
    // pitch to all 0.7 s would give 0.35 s instead.
    engine.runSeconds(0.5);
    EXPECT_NEAR(source.time(), 0.2 + 0.25, 1e-6);
}

TEST_F(SilentAudio, PitchIsClampedToWhatOpenAlAccepts) {
    struct Case {
        float asked, kept;
    };
    const Case cases[] = {
        {1.3f, 1.3f},                    // inside: kept
        {0.0f, AudioSource::kMinPitch},  // OpenAL refuses 0
        {-5.0f, AudioSource::kMinPitch}, // the coach's rev formula can go negative
        {0.04f, AudioSource::kMinPitch}, // just under the floor
        {4.0f, AudioSource::kMaxPitch},  // the ceiling itself
        {10.0f, AudioSource::kMaxPitch}, // far above
        {std::numeric_limits<float>::infinity(), AudioSource::kMaxPitch},
    };
    // The clip must outlast one frame for each case even at the highest pitch, or the voice read
    // below would be gone before the table ends.
    source.setClip(toneClip(10.0));
    source.play();
    for (const Case& c : cases) {
        source.setPitch(c.asked);
        EXPECT_FLOAT_EQ(source.pitch(), c.kept) << c.asked;
        engine.step();
        ASSERT_EQ(device.voices().size(), 1u);
        EXPECT_FLOAT_EQ(device.voices()[0].mix.pitch, c.kept) << "what the backend got for " << c.asked;
    }
    // The infinity case ran last and left the pitch at its maximum, which is the value NaN has to
    // leave alone. Reordering the cases changes what is expected here.
    source.setPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.pitch(), AudioSource::kMaxPitch) << "NaN keeps the pitch as it was";
}

TEST_F(SilentAudio, OneShotsOverlapEachOtherAndTheClip) {
    const AudioClipPtr shot = toneClip(0.5);
    source.setClip(toneClip(5.0));
    source.setLoop(true);
    source.play();
    source.playOneShot(shot);
    engine.runSeconds(0.2);
    source.playOneShot(shot);
    source.playOneShot(shot, 0.5f);
    // The source counts its one-shots as soon as they are asked for; the device's count is only
    // read after the step below.
    EXPECT_EQ(source.oneShotCount(), 3u);
    engine.step();
    EXPECT_EQ(device.voiceCount(), 4u) << "the loop and three one-shots sound together";

    // Changing and restarting the clip leaves the one-shots alone.
    source.setClip(toneClip(5.0));
    // This restarts the clip's own voice only. The one-shots have their own start times, so their
    // remaining lengths do not change.
    source.play();
    EXPECT_EQ(source.oneShotCount(), 3u);

    engine.runSeconds(0.35); // 0.55 s after the first shot, 0.35 s after the others
    EXPECT_EQ(source.oneShotCount(), 2u);
    // This takes the two later shots past their 0.5 s as well, leaving only the loop's voice.
    engine.runSeconds(0.2);
    EXPECT_EQ(source.oneShotCount(), 0u);
    EXPECT_TRUE(source.isPlaying()) << "the loop carries on";
    EXPECT_EQ(device.voiceCount(), 1u);
}

TEST_F(SilentAudio, OneShotsAreCappedByDroppingTheOldest) {
    // With the source at full volume and the master volume untouched, a voice's gain equals the
    // scale passed to playOneShot, so the gain tells which shot it is.
    source.setVolume(1.0f);
    // Shot i gets gain i / 100. With three more than the cap, shots 0.00, 0.01 and 0.02 are
    // dropped and 0.03 is the oldest left. The 1.0 s tone is longer than the whole loop of single
    // frames, so no shot ends by itself and only the cap can remove one.
    for (std::size_t i = 0; i < AudioSource::kMaxOneShots + 3; ++i) {
        source.playOneShot(toneClip(1.0), float(i) / 100.0f);
        engine.step();
    }
    EXPECT_EQ(source.oneShotCount(), AudioSource::kMaxOneShots);
    const auto voices = device.voices();
    ASSERT_EQ(voices.size(), AudioSource::kMaxOneShots);
    EXPECT_FLOAT_EQ(voices.front().mix.gain, 0.03f) << "the three first shots made room";
}

TEST_F(SilentAudio, StopAlsoEndsOneShots) {
    source.playOneShot(toneClip(1.0));
    source.playOneShot(toneClip(1.0));
    engine.step();
    source.stop();
    // One-shots alone also make a source count as playing, so this checks more than the clip,
    // which was never set here.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0u);
    EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(SilentAudio, DisablingStopsAndEnablingReplaysOnlyWithPlayOnAwake) {
    source.setClip(toneClip(2.0));
    source.setLoop(true);
    source.play();
    source.playOneShot(toneClip(2.0));
    engine.runSeconds(0.5);
    // No step follows before the checks: disabling clears the clip, the one-shots and their voices
    // at once.
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0u);
    EXPECT_EQ(device.voiceCount(), 0u);

    source.setEnabled(true); // playOnAwake is on by default: the idle loop of a coach works this way
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0, 1e-9) << "a disabled source stopped; it does not resume";

    // Without this, reactivating the object would start the loop again, just as enabling the
    // component did above.
    source.playOnAwake = false;
    speaker.setActive(false);
    EXPECT_FALSE(source.isPlaying()) << "deactivating the object stops the source too";
    speaker.setActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudio, PlayingADisabledSourceIsRefusedWithALogLine) {
    source.setClip(toneClip(1.0));
    source.setEnabled(false);
    source.play();
    source.playOneShot(toneClip(1.0));
    EXPECT_FALSE(source.isPlaying());
    // One line for play and one for playOneShot: each refused call is reported.
    EXPECT_EQ(engine.log().count("disabled audio source of 'speaker'"), 2u);
}

TEST_F(SilentAudio, PauseFreezesTimeAndPlayResumes) {
    source.setClip(toneClip(1.0));
    source.play();
    engine.runSeconds(0.3);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    engine.runSeconds(2.0);
    EXPECT_NEAR(source.time(), 0.3, 1e-6);
    // A paused source keeps its voice on the device, marked as paused, whereas stop gives it up.
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_TRUE(device.voices()[0].mix.paused);
    EXPECT_FALSE(device.voices()[0].audible);
    // Play resumes only because the source is paused; on a playing source the same call restarts
    // the clip. The 2.0 s spent paused do not count, so 0.3 s and 0.6 s make 0.9 s.
    source.play();
    EXPECT_TRUE(source.isPlaying());
    engine.runSeconds(0.6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.9, 1e-6);
    engine.runSeconds(0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudio, VolumeIsClampedAndReachesTheBackendWithTheMasterVolume) {
    source.setClip(toneClip(5.0));
    source.play();
    source.playOneShot(toneClip(5.0), 0.5f);
    source.setVolume(1.7f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    source.setVolume(0.8f); // the six-wheel coach's idle level, changed while the loop plays
    device.setVolume(0.5f);
    engine.step();
    const auto voices = device.voices();
    ASSERT_EQ(voices.size(), 2u);
    // Gain is source volume times shot scale times master volume: 0.8 × 0.5 = 0.4 for the clip,
    // and 0.8 × 0.5 × 0.5 = 0.2 for the one-shot.
    EXPECT_FLOAT_EQ(voices[0].mix.gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].mix.gain, 0.2f);
    EXPECT_NEAR(source.time(), 1.0 / 60.0, 1e-6) << "changing the volume does not restart the clip";
}

TEST_F(SilentAudio, SpatialSoundsArePlacedFromTheListenersPose) {
    GameObject& ears = engine.activeScene().createObject("camera");
    ears.addComponent<AudioListener>();
    ears.transform().setPosition({10, 0, 0});
    ears.transform().setEulerAngles({0, 90, 0}); // looking along +x
    speaker.transform().setPosition({10, 0, 5}); // +z of the world: on the listener's left
    source.setClip(toneClip(5.0));
    source.spatialBlend = 1;
    source.play();
    engine.step();
    glm::vec3 p = device.voices()[0].mix.position;
    // The backend gets positions in the listener's space, with x to the right and z ahead. The
    // world offset (0, 0, 5), seen by a listener turned to +x, becomes (-5, 0, 0).
    EXPECT_NEAR(p.x, -5, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);

    ears.transform().setPosition({0, 0, 5}); // the listener moved: followed at the next frame's end
    engine.step();
    p = device.voices()[0].mix.position;
    // The offset is now (10, 0, 0) in the world, along the listener's view, so all of it lands on
    // z. Half a blend then scales 10 to 5.
    EXPECT_NEAR(p.z, 10, 1e-4) << "now straight ahead";
    EXPECT_NEAR(device.listenerPose().position.z, 5, 1e-6);

    source.spatialBlend = 0.5f;
    engine.step();
    EXPECT_NEAR(device.voices()[0].mix.position.z, 5, 1e-4) << "a half blend pulls it half-way in";
    source.spatialBlend = 0;
    engine.step();
    EXPECT_EQ(device.voices()[0].mix.position, glm::vec3(0)) << "2D sounds are heard at the listener";
}

TEST_F(SilentAudio, TheListenerEnabledLastHearsAndAGoneListenerLeavesTheOrigin) {
    GameObject& outside = engine.activeScene().createObject("outside");
    outside.transform().setPosition({0, 0, -20});
    outside.addComponent<AudioListener>();
    GameObject& inside = engine.activeScene().createObject("inside");
    inside.transform().setPosition({0, 0, -2});
    inside.addComponent<AudioListener>();
    source.setClip(toneClip(5.0));
    source.spatialBlend = 1;
    source.play();
    engine.step();
    // Neither listener is turned, so z is simply the speaker's 0 minus the listener's z: 2 from
    // inside, 20 from outside. With no listener left, the pose falls back to the origin, where the
    // speaker stands.
    EXPECT_NEAR(device.voices()[0].mix.position.z, 2, 1e-4);
    inside.setActive(false); // switching back to the exterior camera
    engine.step();
    EXPECT_NEAR(device.voices()[0].mix.position.z, 20, 1e-4);
    engine.activeScene().destroy(outside);
    engine.step();
    EXPECT_NEAR(device.voices()[0].mix.position.z, 0, 1e-4);
}

TEST_F(SilentAudio, DestroyingTheObjectReleasesItsVoices) {
    source.setClip(toneClip(5.0));
    source.setLoop(true);
    source.play();
    source.playOneShot(toneClip(5.0));
    engine.step();
    ASSERT_EQ(device.voiceCount(), 2u);
    // From here the fixture's speaker and source refer to a destroyed object, so only the device
    // is asked.
    engine.activeScene().destroy(speaker);
    engine.step();
    EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(SilentAudio, AReplacedDeviceTakesOverThePlayingVoices) {
    source.setClip(toneClip(5.0));
    source.setLoop(true);
    source.play();
    engine.step();
    // The fixture's device reference still means the replaced device; use next from here on. The
    // step below lets the playing source put its voice on the new one.
    AudioDevice& next =
        engine.provide(std::make_unique<AudioDevice>(engine, AudioDeviceSettings{AudioOutput::Silent}));
    engine.step();
    ASSERT_EQ(next.voiceCount(), 1u);
    EXPECT_TRUE(next.voices()[0].audible);
    source.stop();
    EXPECT_EQ(next.voiceCount(), 0u);
}

TEST_F(SilentAudio, SoundKeepsItsPaceWhenTheGameIsPausedByTimeScale) {
    source.setClip(toneClip(0.5));
    source.play();
    engine.time().setTimeScale(0);
    // Runs past the 0.5 s clip with the time scale at zero, so the end can only come from unscaled
    // time.
    engine.runSeconds(0.6);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceScene, BuiltSourcesPlayOnActivationAndOnlyThen) {
    Engine engine;
    engine.log().setEcho(false);
    engine.provide(std::make_unique<AudioDevice>(engine, AudioDeviceSettings{AudioOutput::Silent}));
    const AudioClipPtr idle = toneClip(1.0);
    // The builder holds idle by reference, so the clip pointer must live until the scene has been
    // built.
    engine.catalogue().add(1, "coach", [&](Scene& s) {
        // The builder may run on a worker thread: it only wires fields, or asks for a play.
        auto& loop = s.createObject("rolanti").addComponent<AudioSource>();
        loop.setClip(idle);
        loop.setLoop(true);
        auto& asked = s.createObject("asked").addComponent<AudioSource>();
        asked.playOnAwake = false;
        asked.setClip(idle);
        // The scene is not active yet: the request is kept and takes effect on activation, even
        // with playOnAwake off.
        asked.play();
        auto& quiet = s.createObject("quiet").addComponent<AudioSource>();
        quiet.playOnAwake = false;
        quiet.setClip(idle);
    });
    engine.loadSceneAsync(1);
    engine.step();
    engine.step();
    Scene& scene = engine.activeScene();
    // Stops the test if the load has not finished after two steps, since the lookups below
    // dereference what find returns.
    ASSERT_EQ(scene.name(), "coach");
    EXPECT_TRUE(scene.find("rolanti")->getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(scene.find("asked")->getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(scene.find("quiet")->getComponent<AudioSource>()->isPlaying());
    engine.runSeconds(2.0);
    EXPECT_TRUE(scene.find("rolanti")->getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(scene.find("asked")->getComponent<AudioSource>()->isPlaying());
}

TEST(AudioSourceScene, PlaybackStateNeedsNoAudioDevice) {
    Engine engine;
    // No device was provided, so the state must follow from the clip's length and the engine's
    // clock alone.
    AudioSource& source = engine.activeScene().createObject("s").addComponent<AudioSource>();
    source.setClip(toneClip(0.5));
    source.play();
    engine.runSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    engine.runSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());
}

} // namespace
} // namespace engine::test
