// The real executable in an offscreen window, in a city with the player's coach: the frame it writes
// shows the coach (its lit stop lamps, whatever the hour) and the dashboard in the menus' colours with
// its needles.

#include "support/temp_dir.h"
#include "window_fixture.h"

#include "platform/media/image_decoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <utility>

namespace sefer::test {
namespace {

int runShell(const std::string& command, std::string& output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the game on `script` in a 1280×720 offscreen window at noon and decodes the frame it writes.
void shoot(const TempDir& dir, const std::string& script, engine::Image& image) {
    const std::string scriptFile = (dir.path() / "sefer.txt").string();
    std::ofstream(scriptFile) << script;
    const std::string png = (dir.path() / "kare.png").string();
    std::string output;
    const int exit =
        runShell(std::string("env SDL_VIDEODRIVER=offscreen ") + SEFER_EXECUTABLE + " --data-dir " +
                     (dir.path() / "veri").string() + " --size 1280x720 --hour 12 --script " + scriptFile +
                     " --screenshot " + png,
                 output);
    ASSERT_EQ(exit, 0) << output;
    auto shot = engine::decodeImageFile(png);
    ASSERT_TRUE(shot.ok()) << shot.error;
    image = std::move(*shot.image);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
}

/// Pixels of a region (x, y from the top-left, in pixels) whose colour passes `test`.
template <class Test> int count(const engine::Image& image, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
            n += test(glm::vec3(p[0], p[1], p[2]) / 255.0f) ? 1 : 0;
        }
    return n;
}

bool near(glm::vec3 a, glm::vec3 b, float tolerance = 0.06f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
}

TEST(CoachWindow, TheCoachAndItsDashboardAreDrawn) {
    TempDir dir;
    const std::string script = "set pref Baslangic 34\n"
                               "set pref Bitis 6\n"
                               "set pref Otobus Serta\n"
                               "open 34\n"
                               "wait 0.5\n"
                               "press MotorButonu\n"
                               "wait 0.5\n"
                               "tap l\n"
                               "wait 1\n"
                               "expect field player VehicleManager.farBool 1\n";
    engine::Image image;
    ASSERT_NO_FATAL_FAILURE(shoot(dir, script, image));

    // The gauge cluster at the bottom: mostly the panels' colour, with the needles on it.
    const glm::vec3 panel{0.106f, 0.157f, 0.251f};
    const glm::vec3 needle{0.98f, 0.33f, 0.20f};
    const int area = (840 - 440) * (690 - 510);
    EXPECT_GT(count(image, 440, 510, 840, 690, [&](glm::vec3 c) { return near(c, panel); }), area / 5);
    EXPECT_GT(count(image, 440, 510, 840, 690, [&](glm::vec3 c) { return near(c, needle, 0.1f); }), 30)
        << "the needles";
    // The coach seen from behind in the middle of the view: its stop lamps glow red at any hour.
    EXPECT_GT(count(image, 440, 330, 840, 580,
                    [](glm::vec3 c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.45f; }),
              20)
        << "the coach's lit stop lamps";
}

/// The spread (standard deviation) of a region's brightness, 0..1: a flat fill has none.
float brightnessSpread(const engine::Image& image, int x0, int y0, int x1, int y1) {
    double sum = 0, sumSquares = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
            const double v = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
            sum += v;
            sumSquares += v * v;
        }
    const double n = double(x1 - x0) * double(y1 - y0);
    const double mean = sum / n;
    return float(std::sqrt(std::max(0.0, sumSquares / n - mean * mean)));
}

TEST(CoachWindow, TheMirrorShowsTheRoadBehindInReverse) {
    TempDir dir;
    // Out of the chase views into the driver's seat, then the gear into reverse: the mirror comes up.
    const std::string script = "set pref Baslangic 34\n"
                               "set pref Bitis 6\n"
                               "set pref Otobus Serta\n"
                               "open 34\n"
                               "wait 0.5\n"
                               "tap e\n"
                               "wait 0.2\n"
                               "tap c\n"
                               "wait 0.2\n"
                               "tap c\n"
                               "wait 0.2\n"
                               "tap r\n"
                               "wait 2\n"
                               "expect active DikizAynasi\n";
    engine::Image image;
    ASSERT_NO_FATAL_FAILURE(shoot(dir, script, image));

    // The glass, inside its frame at the top centre: sky, road and buildings behind the coach, not a
    // blank pane of one colour.
    EXPECT_GT(brightnessSpread(image, 470, 262, 810, 380), 0.08f) << "the mirror's picture";
}

} // namespace
} // namespace sefer::test
