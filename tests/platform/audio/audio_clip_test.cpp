/*
 * Checks the way from raw samples or WAV bytes to an AudioClip. The clip's own factories validate
 * and scale samples, decodeWav() reads the chunks of a file held in memory, and loadWavFile() adds
 * the disk, the clip's name and the logging. Each returns a ClipResult that tests true with a clip
 * or false with an error text. WavWriter puts chunks down in the order they are called, so a test
 * can build a sound file or leave out or distort one part of it.
 */
#include "test_clips.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"
#include "platform/core/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace engine::test {
namespace {

TEST(AudioClip, LengthFollowsFramesAndRate) {
    // Two channels of 22050 samples make 22050 frames, not 44100; at 44100 frames a second that is
    // 0.5 s.
    const ClipResult stereo = AudioClip::fromSamples("s", std::vector<float>(2 * 22050, 0.0f), 2, 44100);
    ASSERT_TRUE(stereo) << stereo.error;
    EXPECT_EQ(stereo.clip->frameCount(), 22050u);
    EXPECT_DOUBLE_EQ(stereo.clip->length(), 0.5);
    // No samples at all is a valid clip of length 0, not an error.
    const ClipResult empty = AudioClip::fromSamples("e", {}, 1, 8000);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.clip->length(), 0.0);
}

TEST(AudioClip, RefusesSamplesThatCannotBeAClip) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels;
        int rate;
        const char* reason;
    };
    // Each row has a single fault to report. Six samples in three channels are two whole frames,
    // so only the channel count can be blamed. With 0 channels the count has to be refused before
    // the samples are divided into frames, or the division would be by zero.
    const Case cases[] = {
        {"three channels", std::vector<float>(6, 0.0f), 3, 8000, "channels"},
        {"no channels", {}, 0, 8000, "channels"},
        {"zero rate", std::vector<float>(4, 0.0f), 1, 0, "sample rate"},
        {"rate above the limit", std::vector<float>(4, 0.0f), 1, AudioClip::kMaxSampleRate + 1,
         "sample rate"},
        {"half a stereo frame", std::vector<float>(3, 0.0f), 2, 8000, "whole number of frames"},
        {"NaN sample", {0.0f, std::numeric_limits<float>::quiet_NaN()}, 1, 8000, "not finite"},
        {"infinite sample", {std::numeric_limits<float>::infinity()}, 1, 8000, "not finite"},
    };
    for (const Case& c : cases) {
        const ClipResult r = AudioClip::fromSamples("bad", c.samples, c.channels, c.rate);
        EXPECT_FALSE(r) << c.what;
        // Matching the reason as well keeps a case from passing because it was refused for some
        // other fault.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(AudioClip, Pcm16MapsTheFullRangeOntoMinusOneToOne) {
    // The divisor is 32768 for both signs: -32768 gives exactly -1, 16384 gives 0.5, and 32767
    // gives about 0.99997, just below 1.
    const std::int16_t pcm[] = {-32768, 0, 16384, 32767};
    const ClipResult r = AudioClip::fromPcm16("p", pcm, 1, 8000);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r.clip->sample(0), -1.0f);
    EXPECT_FLOAT_EQ(r.clip->sample(1), 0.0f);
    EXPECT_FLOAT_EQ(r.clip->sample(2), 0.5f);
    EXPECT_LT(r.clip->sample(3), 1.0f);
    // The peak is taken from absolute values, so the sample at -1 sets it to 1.
    EXPECT_FLOAT_EQ(r.clip->peak(), 1.0f);
}

TEST(WavDecode, ReadsMonoAndStereoAndSkipsUnknownChunks) {
    const std::vector<std::int16_t> pcm = {0, 1000, -1000, 32767, -32768, 5};
    // A LIST chunk of odd size before the format tests the padding rule.
    WavWriter mono;
    // RIFF chunks start at even offsets, so the 3 bytes are followed by a pad byte their size does
    // not count. A reader that moved on by 3 would take the pad as the start of the next chunk's
    // name and miss the format.
    mono.chunk("LIST", {1, 2, 3}).format().samples(pcm);
    const ClipResult m = decodeWav(mono.bytes(), "mono");
    ASSERT_TRUE(m) << m.error;
    EXPECT_EQ(m.clip->channels(), 1);
    EXPECT_EQ(m.clip->sampleRate(), 8000);
    ASSERT_EQ(m.clip->frameCount(), pcm.size());
    EXPECT_FLOAT_EQ(m.clip->sample(1), 1000.0f / 32768.0f);
    EXPECT_FLOAT_EQ(m.clip->sample(4), -1.0f);

    WavWriter stereo(WavFormat{.channels = 2, .rate = 22050});
    stereo.format().samples(pcm);
    const ClipResult s = decodeWav(stereo.bytes(), "stereo");
    ASSERT_TRUE(s) << s.error;
    EXPECT_EQ(s.clip->channels(), 2);
    // The six samples are interleaved, left then right, and make three frames. Frame 1 therefore
    // holds the third and fourth values, -1000 and 32767.
    ASSERT_EQ(s.clip->frameCount(), 3u);
    EXPECT_FLOAT_EQ(s.clip->sample(1, 0), -1000.0f / 32768.0f);
    EXPECT_FLOAT_EQ(s.clip->sample(1, 1), 32767.0f / 32768.0f);
    EXPECT_DOUBLE_EQ(s.clip->length(), 3.0 / 22050.0);
}

TEST(WavDecode, ReadsExtensiblePcmAsWrittenByOpenAlSoft) {
    // In an extensible header the main format code only says "extensible"; the real encoding
    // stands in the sub-format further on, and the reader must look there to find PCM.
    WavWriter w(WavFormat{.channels = 2, .rate = 44100, .extensible = true});
    w.format().samples({100, -100, 200, -200});
    const ClipResult r = decodeWav(w.bytes(), "ext");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->frameCount(), 2u);
    EXPECT_FLOAT_EQ(r.clip->sample(1, 1), -200.0f / 32768.0f);
}

TEST(WavDecode, DataSizeBeyondTheFileKeepsTheWholeFramesPresent) {
    WavWriter w;
    // The data chunk claims the largest 32-bit size, while only 6 bytes follow. The reader has to
    // cut the size to what is present, and adding the claimed size to an offset in 32 bits would
    // wrap round.
    w.format().samplesClaiming({1, 2, 3}, 0xFFFFFFFFu);
    const ClipResult r = decodeWav(w.bytes(), "streamed");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->frameCount(), 3u);
}

TEST(WavDecode, RefusesOtherFormatsWithAReason) {
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        const char* reason;
    };
    const std::vector<std::int16_t> pcm = {1, 2, 3, 4};
    std::vector<std::byte> notRiff = WavWriter().format().samples(pcm).bytes();
    notRiff[0] = std::byte('X');
    std::vector<std::byte> truncatedHeader = WavWriter().format().samples(pcm).bytes();
    // The RIFF header takes 12 bytes and the chunk header 8, so 10 bytes of the format are left
    // where at least 16 are needed.
    truncatedHeader.resize(30); // cuts into the format chunk
    // Float samples are tried both with a plain and an extensible header, since the encoding is
    // read from a different place in each and both must give the same reason.
    const Case cases[] = {
        {"float samples", WavWriter(WavFormat{.encoding = 3, .bits = 32}).format().samples(pcm).bytes(),
         "32-bit float"},
        {"extensible float",
         WavWriter(WavFormat{.encoding = 3, .bits = 32, .extensible = true}).format().samples(pcm).bytes(),
         "32-bit float"},
        {"MP3", WavWriter(WavFormat{.encoding = 0x55}).format().samples(pcm).bytes(), "MP3"},
        {"8-bit PCM", WavWriter(WavFormat{.bits = 8}).format().samples(pcm).bytes(), "8-bit"},
        {"24-bit PCM", WavWriter(WavFormat{.bits = 24}).format().samples(pcm).bytes(), "24-bit"},
        {"surround", WavWriter(WavFormat{.channels = 6}).format().samples(pcm).bytes(), "6 channels"},
        {"zero rate", WavWriter(WavFormat{.rate = 0}).format().samples(pcm).bytes(), "sample rate"},
        {"no data", WavWriter().format().bytes(), "no data"},
        {"no format", WavWriter().samples(pcm).bytes(), "no format"},
        {"not RIFF", notRiff, "not a RIFF"},
        {"damaged format chunk", truncatedHeader, "damaged"},
        {"empty input", {}, "not a RIFF"},
    };
    for (const Case& c : cases) {
        const ClipResult r = decodeWav(c.bytes, "bad");
        EXPECT_FALSE(r) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
}

class WavFile : public ::testing::Test {
protected:
    void write(const std::filesystem::path& file, const std::vector<std::byte>& bytes) {
        // Binary mode keeps the bytes from being translated on platforms that change line ends.
        // The stream closes when the helper returns, so the file is complete before a test loads
        // it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    test::TempDir dir{"sefer-audio-"};
    test::QuietLog log;
};

TEST_F(WavFile, LoadsAFileNamedAfterItsStem) {
    write(dir / "kapi.wav", WavWriter().format().samples({0, 100, 200}).bytes());
    const ClipResult r = loadWavFile(dir / "kapi.wav", log);
    ASSERT_TRUE(r) << r.error;
    // The extension is dropped, so "kapi.wav" gives the clip name "kapi".
    EXPECT_EQ(r.clip->name(), "kapi");
    EXPECT_EQ(r.clip->frameCount(), 3u);
    EXPECT_EQ(log.count("cannot load"), 0u);
}

TEST_F(WavFile, FailuresAreLoggedWithThePathAndReturnNoClip) {
    write(dir / "float.wav",
          WavWriter(WavFormat{.encoding = 3, .bits = 32}).format().samples({1, 2}).bytes());
    const ClipResult refused = loadWavFile(dir / "float.wav", log);
    EXPECT_FALSE(refused);
    const ClipResult missing = loadWavFile(dir / "missing.wav", log);
    EXPECT_FALSE(missing);
    const auto lines = log.lines();
    // One line for each failure, in the order of the calls: a refused format and a missing file
    // are both logged, and neither is logged twice.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].category, "AUDIO");
    EXPECT_NE(lines[0].message.find("float.wav"), std::string::npos);
    EXPECT_NE(lines[0].message.find("32-bit float"), std::string::npos);
    EXPECT_NE(lines[1].message.find("missing.wav"), std::string::npos);
}

TEST_F(WavFile, RefusesAFileOverTheSizeLimitBeforeReadingIt) {
    const auto big = dir / "big.wav";
    { std::ofstream(big, std::ios::binary) << "RIFF"; }
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(big, kMaxWavFileBytes + 1); // sparse: nothing is written
    const ClipResult r = loadWavFile(big, log);
    EXPECT_FALSE(r);
    // The text tells a refusal by size from one by content, which this file would also earn, being
    // nothing but zeros after "RIFF".
    EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
}

} // namespace
} // namespace engine::test
