/*
 * Runs parseWindowArgs over a table of command lines and compares the size, the full-screen flag
 * and whether an error was reported.
 */
#include "platform/render/window.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace engine::test {
namespace {

TEST(WindowArgs, SizeAndFullScreenFromTheCommandLine) {
    struct Case {
        const char* what;
        std::vector<std::string_view> args;
        glm::ivec2 size;
        bool fullscreen;
        bool error;
    };
    // A refused size leaves the default 1280 × 720 in place besides setting an error: 63 is
    // rejected, not raised to 64. A capital X separates as well as a small one, and an unrelated
    // option such as --autopilot is no error.
    const Case cases[] = {
        {"defaults", {}, {1280, 720}, false, false},
        {"size as two words", {"--size", "800x600"}, {800, 600}, false, false},
        {"size with =", {"--autopilot", "--size=1920X1080", "--fullscreen"}, {1920, 1080}, true, false},
        {"last one wins", {"--fullscreen", "--windowed"}, {1280, 720}, false, false},
        {"smallest side", {"--size", "64x64"}, {64, 64}, false, false},
        {"too small", {"--size", "63x600"}, {1280, 720}, false, true},
        {"not a number", {"--size", "wide"}, {1280, 720}, false, true},
        {"trailing junk", {"--size", "800x600px"}, {1280, 720}, false, true},
        {"missing value", {"--size"}, {1280, 720}, false, true},
    };
    for (const auto& c : cases) {
        const WindowArgs parsed = parseWindowArgs(c.args);
        EXPECT_EQ(parsed.options.size, c.size) << c.what;
        EXPECT_EQ(parsed.options.fullscreen, c.fullscreen) << c.what;
        // Only the presence of an error text is checked; its wording is just printed on failure.
        EXPECT_EQ(!parsed.error.empty(), c.error) << c.what << ": " << parsed.error;
    }
}

} // namespace
} // namespace engine::test
