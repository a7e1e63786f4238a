#include "content/sounds/clip_synth.h"

#include "platform/audio/test_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace sefer::test {
namespace {

using content::ClipSynth;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::test::toneClip;

struct SynthCase {
    const char* name;
    std::function<AudioClipPtr(const ClipSynth&)> make;
    double minSeconds, maxSeconds;
    bool loop;
};

// Bounds are what the game needs of each sound, not the exact lengths chosen.
const SynthCase kClips[] = {
    {"engine start", &ClipSynth::engineStart, 2.0, 4.0, false}, // whirr, catch and flare: a few seconds
    {"engine idle", &ClipSynth::engineIdle, 1.0, 4.0, true},    // long enough not to sound like a buzz
    {"engine stop", &ClipSynth::engineStop, 1.0, 3.0, false},
    {"air valve", &ClipSynth::airValve, 1.0, 4.0, true}, // looped by the six-wheel coach
    {"door", &ClipSynth::door, 1.5, 4.0, false},         // about as long as the 3 s door move
    {"brake", &ClipSynth::brake, 0.5, 2.5, false},
    {"chime", &ClipSynth::chime, 1.0, 3.0, false},
    {"impact", &ClipSynth::impact, 0.3, 1.5, false}, // a blow: short, over before the coach has rolled on
    {"park sensor", &ClipSynth::parkSensorTone, 0.1, 0.6, true}, // looped while reversing: beep, pause
};

float percentile(std::vector<float> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(p * double(values.size() - 1))];
}

/// How far the loop point stands out from the clip's own sample-to-sample movement: the jump across the
/// seam and the change of slope there, each divided by the 99th percentile of the same measure inside.
struct Seam {
    float jump, bend;
};
Seam seamOf(const AudioClip& clip) {
    const auto s = clip.samples();
    const std::size_t n = s.size();
    std::vector<float> steps, bends;
    for (std::size_t i = 1; i < n; ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    for (std::size_t i = 2; i < n; ++i)
        bends.push_back(std::abs((s[i] - s[i - 1]) - (s[i - 1] - s[i - 2])));
    const float stepScale = std::max(percentile(steps, 0.99), 1e-6f);
    const float bendScale = std::max(percentile(bends, 0.99), 1e-6f);
    const float jump = std::abs(s[0] - s[n - 1]);
    // The slope changes at both samples beside the seam.
    const float bend = std::max(std::abs((s[0] - s[n - 1]) - (s[n - 1] - s[n - 2])),
                                std::abs((s[1] - s[0]) - (s[0] - s[n - 1])));
    return {jump / stepScale, bend / bendScale};
}

double zeroCrossingsPerSecond(const AudioClip& clip) {
    const auto s = clip.samples();
    std::size_t crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0))
            ++crossings;
    return double(crossings) / clip.length();
}

double rms(const AudioClip& clip) {
    double sum = 0;
    for (float v : clip.samples())
        sum += double(v) * v;
    return std::sqrt(sum / double(clip.samples().size()));
}

TEST(ClipSynth, EveryClipIsAudibleFiniteUnclippedAndOfAUsefulLength) {
    const ClipSynth synth;
    for (const SynthCase& c : kClips) {
        const AudioClipPtr clip = c.make(synth);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->channels(), 1) << c.name;
        EXPECT_EQ(clip->sampleRate(), ClipSynth::kSampleRate) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(), [](float v) {
            return std::isfinite(v);
        })) << c.name;
        EXPECT_LT(clip->peak(), 1.0f) << c.name;
        EXPECT_GT(rms(*clip), 0.02) << c.name << " is nearly silent";
    }
}

TEST(ClipSynth, OneShotsStartAndEndAtSilenceSoTheyNeverClick) {
    const ClipSynth synth;
    for (const SynthCase& c : kClips) {
        if (c.loop)
            continue;
        const AudioClipPtr clip = c.make(synth);
        const auto s = clip->samples();
        EXPECT_LT(std::abs(s.front()), 1e-4f) << c.name;
        EXPECT_LT(std::abs(s.back()), 1e-4f) << c.name;
    }
}

TEST(ClipSynth, LoopsJoinWithoutASeam) {
    const ClipSynth synth;
    for (const SynthCase& c : kClips) {
        if (!c.loop)
            continue;
        const Seam seam = seamOf(*c.make(synth));
        EXPECT_LE(seam.jump, 1.0f) << c.name;
        EXPECT_LE(seam.bend, 1.0f) << c.name;
    }
}

TEST(ClipSynth, SeamCheckCatchesALoopCutMidWave) {
    // A quarter wave too many: the loop jumps from a crest to zero.
    EXPECT_GT(seamOf(*toneClip(1.0, 440.25, 8000)).jump, 1.0f);
    // Half a wave too many: no jump, but the wave turns back on itself at the seam.
    EXPECT_GT(seamOf(*toneClip(1.0, 440.5, 8000)).bend, 1.0f);
    const Seam whole = seamOf(*toneClip(1.0, 440.0, 8000));
    EXPECT_LE(whole.jump, 1.0f);
    EXPECT_LE(whole.bend, 1.0f);
}

TEST(ClipSynth, RumbleIsLowAndHissIsHigh) {
    const ClipSynth synth;
    // A diesel at idle is mostly below a few hundred hertz; the valve is air, thousands of hertz.
    EXPECT_LT(zeroCrossingsPerSecond(*synth.engineIdle()), 800.0);
    EXPECT_GT(zeroCrossingsPerSecond(*synth.airValve()), 4000.0);
    // The sensor beeps at 2.4 kHz for a third of its loop: about 2 × 2400 / 3 crossings a second.
    EXPECT_NEAR(zeroCrossingsPerSecond(*synth.parkSensorTone()), 1440.0, 100.0);
}

TEST(ClipSynth, SameSeedSameSoundOtherSeedOtherNoise) {
    const AudioClipPtr a = ClipSynth(7).engineIdle();
    const AudioClipPtr b = ClipSynth(7).engineIdle();
    const AudioClipPtr c = ClipSynth(8).engineIdle();
    ASSERT_EQ(a->samples().size(), b->samples().size());
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
    EXPECT_FALSE(std::equal(a->samples().begin(), a->samples().end(), c->samples().begin()));
}

} // namespace
} // namespace sefer::test
