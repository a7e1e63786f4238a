/*
 * Checks where the application keeps its data and cache, which addresses it opens and what it
 * passes on to the display. The directory rules get the environment as a lookup function, so the
 * tests neither read nor change real variables. Folders are created only below a temporary
 * directory, and a recording opener and a fake display stand in for the browser and the window.
 */
#include "platform/app/application.h"
#include "platform/app/data_directory.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace engine::test {
namespace {

EnvironmentLookup fakeEnv(const std::map<std::string, std::string>& vars) {
    // The map is captured by copy because the lookup outlives the temporary it is built from, as
    // with `all` below. A missing name gives nullopt, which is not the same as an empty value.
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

// Each call takes away the strongest source left, so the next one decides. The first two paths are
// used as they are, while the XDG and home folders get a "sefer" folder of their own; with no
// source the result is an empty path.
TEST(DataDirectory, CommandLineThenSeferThenXdgThenHome) {
    const auto all = fakeEnv({{"SEFER_DATA_DIR", "/s"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}});
    EXPECT_EQ(resolveDataDirectory(std::filesystem::path("/c"), all), "/c");
    EXPECT_EQ(resolveDataDirectory(std::nullopt, all), "/s");
    EXPECT_EQ(resolveDataDirectory(std::nullopt, fakeEnv({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})),
              "/x/sefer");
    EXPECT_EQ(resolveDataDirectory(std::nullopt, fakeEnv({{"HOME", "/h"}})), "/h/.local/share/sefer");
    EXPECT_TRUE(resolveDataDirectory(std::nullopt, fakeEnv({})).empty());
}

// The cache follows a data directory given on the command line (tests, portable installs); otherwise it
// is the desktop's cache, even when the data directory comes from the environment.
TEST(CacheDirectory, UnderTheCommandLinesDataDirectoryThenXdgThenHome) {
    const auto all = fakeEnv({{"SEFER_DATA_DIR", "/s"}, {"XDG_CACHE_HOME", "/x"}, {"HOME", "/h"}});
    EXPECT_EQ(resolveCacheDirectory(std::filesystem::path("/c"), all), "/c/cache");
    EXPECT_EQ(resolveCacheDirectory(std::nullopt, all), "/x/sefer");
    EXPECT_EQ(resolveCacheDirectory(std::nullopt, fakeEnv({{"HOME", "/h"}})), "/h/.cache/sefer");
    EXPECT_TRUE(resolveCacheDirectory(std::nullopt, fakeEnv({})).empty());
    Log log;
    // Given only a data path, the application puts its cache below it, as the command-line case
    // above does.
    EXPECT_EQ(Application(log, "/d").cachePath(), "/d/cache");
}

TEST(DataDirectory, CreatesMissingParentsAndRefusesWhatIsInTheWay) {
    const test::TempDir dir("sefer-app-");
    const std::filesystem::path& root = dir.path();
    EXPECT_TRUE(prepareDataDirectory(root / "a" / "b").ok);
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));

    // The temporary stream closes at the end of this statement, so the 7 bytes are on disk before
    // the size is read below.
    std::ofstream(root / "file") << "keep me";
    const auto blocked = prepareDataDirectory(root / "file");
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.error.find("not a directory"), std::string::npos);
    // A file cannot be a parent folder; the failure comes back in the result.
    EXPECT_FALSE(prepareDataDirectory(root / "file" / "below").ok);
    EXPECT_EQ(std::filesystem::file_size(root / "file"), 7u) << "nothing in the way is touched";
}

TEST(Application, OpensOnlyWebAddressesAsOneArgument) {
    engine::test::QuietLog log;
    Application app(log, "/tmp");
    std::vector<std::string> opened;
    // The opener reports success every time, so a false from openUrl() means the address was
    // refused before reaching it.
    app.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/video?v=1&t=2", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},      // a blank could split arguments in a careless handler
        {"https://example.org/\n--help", false}, // control characters
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app.openUrl(c.url), c.opens) << c.url;
    // Accepted addresses arrive unchanged, with "&" and capitals kept, and no refused one reached
    // the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/video?v=1&t=2", "HTTP://example.org"}));
    EXPECT_TRUE(log.contains("only http and https"));
}

TEST(Application, KeepsScreenAwakeAndForwardsDisplaySettings) {
    struct Display : DisplayBackend {
        glm::ivec2 size{800, 600};
        bool awake = false;
        bool full = false;
        // Returns the size last set, so the final check reads 1200 × 675 and not the initial 800 ×
        // 600.
        glm::ivec2 currentResolution() const override { return size; }
        void setResolution(glm::ivec2 s, bool f) override {
            size = s;
            full = f;
        }
        void setKeepAwake(bool a) override { awake = a; }
    } display;
    Log log;
    Application app(log, "/tmp");
    // Called before a display is attached, so the application has to remember the request and pass
    // it on in setDisplay().
    app.setNeverSleep();
    app.setDisplay(&display);
    EXPECT_TRUE(display.awake) << "a display attached later is told too";
    app.setResolution({1200, 675}, true);
    EXPECT_EQ(display.size, glm::ivec2(1200, 675));
    EXPECT_TRUE(display.full);
    EXPECT_EQ(app.currentResolution(), glm::ivec2(1200, 675));
}

} // namespace
} // namespace engine::test
