// The real executable in a window: on SDL's offscreen driver and on an X server (Xvfb), the frame it
// writes is the game's menu, the same on both; without any way to open a window it says to use --headless;
// on X its window carries the class the desktop entry names.

#include "platform/media/image_decoder.h"
#include "support/shell_command.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

#include <fstream>
#include <sstream>

namespace sefer::test {
namespace {

std::string menuShot(const std::string& prefix, const TempDir& dir, const std::string& name) {
    std::string png = (dir.path() / (name + ".png")).string();
    const std::string data = (dir.path() / name).string();
    // The menu's coach turns on its stand: a script steps the same simulated time on both drivers, so
    // that both frames show it at the same angle.
    const std::string script = (dir.path() / (name + ".txt")).string();
    std::ofstream(script) << "open 1\nwait 1\n";
    const CommandOutcome run =
        runShellCommand(prefix + " " + SEFER_EXECUTABLE + " --data-dir " + data + " --size 1280x720" +
                        " --script " + script + " --screenshot " + png);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return png;
}

TEST(ExecutableWindow, OffscreenAndXvfbDrawTheSameMenu) {
    TempDir dir;
    const std::string offscreen = menuShot("env SDL_VIDEODRIVER=offscreen", dir, "offscreen");
    const std::string x11 =
        menuShot("xvfb-run -a -s '-screen 0 1280x720x24' env SDL_VIDEODRIVER=x11", dir, "x11");
    const auto a = engine::decodeImageFile(offscreen), b = engine::decodeImageFile(x11);
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(b.ok()) << b.error;
    ASSERT_EQ(a.image->width, 1280);
    ASSERT_EQ(a.image->height, 720);
    ASSERT_EQ(b.image->width, a.image->width);
    ASSERT_EQ(b.image->height, a.image->height);
    EXPECT_GT(distinctColours(*a.image, {{0, 0}, {1280, 720}}), 20) << "not a blank frame";
    int far = 0;
    for (std::size_t i = 0; i < a.image->rgba.size(); ++i)
        far += std::abs(int(a.image->rgba[i]) - int(b.image->rgba[i])) > 2;
    EXPECT_LT(far, int(a.image->rgba.size() / 1000)) << "the two drivers draw the same frame";
}

// A size past the screen opens the largest window of that shape the screen holds, not a frame buffer of
// gigabytes nobody sees.
TEST(ExecutableWindow, AWindowLargerThanTheDisplayShrinksToFitIt) {
    TempDir dir;
    const std::string png = (dir.path() / "buyuk.png").string();
    const CommandOutcome run =
        runShellCommand("xvfb-run -a -s '-screen 0 1280x720x24' env SDL_VIDEODRIVER=x11 " +
                        std::string(SEFER_EXECUTABLE) + " --data-dir " + (dir.path() / "d").string() +
                        " --size 16384x12288 --seconds 0.5 --screenshot " + png);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("does not fit the display (1280x720): it opens at 960x720"), std::string::npos)
        << run.output;
    const auto shot = engine::decodeImageFile(png);
    ASSERT_TRUE(shot.ok()) << shot.error;
    EXPECT_EQ(shot.image->width, 960);
    EXPECT_EQ(shot.image->height, 720);
}

std::string startupWmClass() {
    std::ifstream entry(SEFER_DESKTOP_ENTRY);
    for (std::string line; std::getline(entry, line);)
        if (line.starts_with("StartupWMClass="))
            return line.substr(line.find('=') + 1);
    return {};
}

// A dock matches the window to the desktop entry by its class: the game names it, whatever the executable
// file is called (here a copy under another name, whose own name SDL would otherwise take).
TEST(ExecutableWindow, TheWindowsClassIsTheDesktopEntrysStartupWmClass) {
    const std::string wmClass = startupWmClass();
    ASSERT_FALSE(wmClass.empty()) << "no StartupWMClass in " << SEFER_DESKTOP_ENTRY;
    TempDir dir;
    const std::string copy = (dir.path() / "baska-ad").string();
    ASSERT_EQ(runShellCommand("cp " + std::string(SEFER_EXECUTABLE) + " " + copy).exitCode, 0);
    std::ostringstream script;
    script << copy << " --data-dir " << (dir.path() / "d").string() << " --seconds 6 & game=$!; "
           << "id=$(timeout 20 xdotool search --sync --pid $game --name '^Sefer$' | head -n 1); "
           << "xprop -id \"$id\" WM_CLASS; wait $game";
    const CommandOutcome run = runShellCommand(
        "xvfb-run -a -s '-screen 0 1280x720x24' env SDL_VIDEODRIVER=x11 sh -c '" + script.str() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("WM_CLASS(STRING) = \"" + wmClass + "\", \"" + wmClass + "\""),
              std::string::npos)
        << run.output;
}

TEST(ExecutableWindow, NoWindowSaysToUseHeadless) {
    TempDir dir;
    const CommandOutcome run = runShellCommand(std::string("env SDL_VIDEODRIVER=dummy ") + SEFER_EXECUTABLE +
                                               " --data-dir " + dir.path().string() + " --seconds 1");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

} // namespace
} // namespace sefer::test
