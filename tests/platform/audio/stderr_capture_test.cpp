// Holding back a library's report on standard error and telling its gist in one line.

#include "platform/audio/stderr_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace engine::test {
namespace {

TEST(StderrCapture, HoldsBackWhatIsWrittenAndPutsStandardErrorBack) {
    {
        StderrCapture capture;
        std::fputs("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n", stderr);
        ::write(STDERR_FILENO, "AL lib: (EE) no device\n", 23);
        EXPECT_EQ(capture.finish(), "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n"
                                    "AL lib: (EE) no device\n");
        EXPECT_EQ(capture.finish(), "") << "once";
    }
    // Standard error is the test's own again: a second capture sees only its own lines.
    StderrCapture again;
    std::fputs("ikinci\n", stderr);
    EXPECT_EQ(again.finish(), "ikinci\n");
}

TEST(StderrCapture, TheFirstLineOfAReportWithoutTheLibrariesPrefixes) {
    const struct {
        const char* report;
        const char* line;
    } cases[] = {
        {"ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\nALSA lib conf.c:5180:(x) y\n",
         "cannot find card '0'"},
        {"AL lib: (EE) ALCplaybackAlsa_open: Could not open playback device 'default'\n",
         "ALCplaybackAlsa_open: Could not open playback device 'default'"},
        {"\n  \nsomething else\n", "something else"}, // blank lines are passed over
        {"", ""},                                     // nothing was said
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstReportLine(c.report), c.line) << c.report;
    EXPECT_EQ(firstReportLine(std::string(500, 'x')).size(), 200u);
}

} // namespace
} // namespace engine::test
