// The real executable as a player or a shell script uses it: first run, the prefs commands, a script,
// a data directory that cannot be made.

#include "platform/app/data_directory_lock.h"
#include "support/shell_command.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace sefer::test {
namespace {

using Outcome = CommandOutcome;

/// Runs the executable through the shell, after `setUp` (shell commands such as a ulimit).
Outcome sefer(const std::string& args, const std::string& setUp = "") {
    return runShellCommand(setUp + std::string(SEFER_EXECUTABLE) + " " + args);
}

TEST(Executable, HeadlessFirstRunThenPrefsShowAndSet) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path().string();
    ASSERT_EQ(sefer("--headless --seconds 3" + d).exitCode, 0);
    const Outcome shown = sefer("prefs" + d);
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    for (const char* line : {"\"IlkGiris\" int 1", "\"Para\" int 100", "\"Serta\" int 1",
                             "\"Otobus\" text \"Serta\"", "\"34\" int 1", "\"25\" int 1"})
        EXPECT_NE(shown.output.find(line), std::string::npos) << line << "\n" << shown.output;

    EXPECT_EQ(sefer("prefs set Para 7" + d).exitCode, 0);
    ASSERT_EQ(sefer("--headless --seconds 3" + d).exitCode, 0);
    EXPECT_EQ(sefer("prefs Para" + d).output, "\"Para\" int 7\n");
    EXPECT_EQ(sefer("prefs set SecilenFirma Metro Turizm" + d).exitCode, 2) << "two words need quotes";
    EXPECT_EQ(sefer("prefs set SecilenFirma 'Metro Turizm'" + d).exitCode, 0);
    EXPECT_EQ(sefer("prefs SecilenFirma" + d).output, "\"SecilenFirma\" text \"Metro Turizm\"\n");
    EXPECT_EQ(sefer("prefs Yok" + d).exitCode, 1);
}

// A key the game reads as a number keeps a number: "abc" under "Para" would show 0 TL in the menu.
TEST(Executable, PrefsSetKeepsTheTypeTheGameReadsAKeyAs) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path().string();
    ASSERT_EQ(sefer("prefs set Para 500" + d).exitCode, 0);
    const struct {
        const char* args;
        int exitCode;
        const char* shown; ///< `prefs KEY` afterwards
    } cases[] = {
        {"Para abc", 1, "\"Para\" int 500"},          // refused, the number stays
        {"Para 12.5", 1, "\"Para\" int 500"},         // not a whole number either
        {"34 evet", 1, ""},                           // a terminal's ownership is a number
        {"Serta hayir", 1, ""},                       // so is a coach model's
        {"Otobus 123", 0, "\"Otobus\" text \"123\""}, // a text key takes digits as a text
        {"Benim abc", 0, "\"Benim\" text \"abc\""},   // keys the game does not know stay free
        {"Benim 7", 0, "\"Benim\" int 7"},            //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome set = sefer(std::string("prefs set ") + c.args + d);
        EXPECT_EQ(set.exitCode, c.exitCode) << set.output;
        if (c.exitCode != 0) {
            EXPECT_NE(set.output.find("nothing was written"), std::string::npos) << set.output;
        }
        if (*c.shown) {
            const std::string key = std::string(c.args).substr(0, std::string(c.args).find(' '));
            EXPECT_EQ(sefer("prefs " + key + d).output, std::string(c.shown) + "\n");
        }
    }
}

TEST(Executable, PrefsOnADataDirectoryThatIsNotThereSaysSoAndMakesNone) {
    TempDir dir;
    const auto missing = dir.path() / "yok";
    const Outcome shown = sefer("prefs --data-dir " + missing.string());
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_NE(shown.output.find("there is no data directory"), std::string::npos) << shown.output;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Executable, ScriptFailureGivesItsLineAndANonZeroExit) {
    TempDir dir;
    const auto script = dir.path() / "menu.txt";
    std::ofstream(script) << "wait 1.5\nexpect scene 1\nexpect label ParaYazi 1 TL\n";
    const Outcome r =
        sefer("--headless --script " + script.string() + " --data-dir " + (dir.path() / "d").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("menu.txt:3: expected label ParaYazi to read \"1 TL\", it reads \"100 TL\""),
              std::string::npos)
        << r.output;
}

TEST(Executable, AScriptThatIsAFolderIsRefused) {
    TempDir dir;
    const Outcome r =
        sefer("--headless --script " + dir.path().string() + " --data-dir " + (dir.path() / "d").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("cannot read the script " + dir.path().string() + ": it is a folder"),
              std::string::npos)
        << r.output;
}

TEST(Executable, DataDirectoryThatCannotBeMadeIsRefusedAndNothingIsDeleted) {
    TempDir dir;
    const auto blocker = dir.path() / "file";
    std::ofstream(blocker) << "precious";
    const Outcome r = sefer("--headless --seconds 1 --data-dir " + (blocker / "sub").string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("cannot create the data directory"), std::string::npos) << r.output;
    std::ifstream in(blocker);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "precious");
}

TEST(Executable, DumpSceneShowsTheTreeWithButtonOperations) {
    TempDir dir;
    const Outcome r = sefer("--dump-scene 1 --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene 1 \"AnaMenu\""), std::string::npos);
    EXPECT_NE(r.output.find("\"SefereCik\" [RectTransform, Image, Button]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("on click: ButtonManager.SefereCik"), std::string::npos);
    EXPECT_NE(r.output.find("\"AyarlarPanel\" inactive"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db")) << "a dump leaves the saved game alone";
}

// A second game on a data directory that a first one holds says so and leaves the saved game alone.
TEST(Executable, OnlyOneGameRunsOnADataDirectory) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path().string();
    ASSERT_EQ(sefer("prefs set Para 7" + d).exitCode, 0);
    {
        const engine::DataDirectoryLock first(dir.path());
        ASSERT_EQ(first.state(), engine::DataDirectoryLock::State::Held);
        const Outcome second = sefer("--headless --seconds 1" + d);
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.output.find("another Sefer (process " + std::to_string(::getpid()) +
                                     ") is running on the data directory " + dir.path().string()),
                  std::string::npos)
            << second.output;
    }
    EXPECT_EQ(sefer("prefs IlkGiris" + d).exitCode, 1) << "the second game wrote no first-run state";
    EXPECT_EQ(sefer("--headless --seconds 1" + d).exitCode, 0) << "the lock went with its holder";
}

// A disk with no room at all at start (a file-size limit of nothing): the game says why and does not
// start, and the saved game keeps the player's money instead of a first-run 100 TL.
TEST(Executable, ASavedGameThatCannotBeOpenedIsNeverCoveredByANewGame) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path().string();
    ASSERT_EQ(sefer("prefs set Para 7" + d).exitCode, 0);
    // The output goes through a pipe, which the limit does not touch.
    const Outcome full = sefer("--headless --seconds 1" + d, "ulimit -f 0; ");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(
        full.output.find("the saved game in " + (dir.path() / "prefs.db").string() + " cannot be opened"),
        std::string::npos)
        << full.output;
    const Outcome shown = sefer("prefs" + d);
    EXPECT_EQ(shown.output, "\"Para\" int 7\n");
    const Outcome set = sefer("prefs set Para 9" + d, "ulimit -f 0; ");
    EXPECT_EQ(set.exitCode, 1) << "a value that cannot be kept is no success";
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looking at a damaged saved game says so and exits 1; only the game moves it aside.
TEST(Executable, PrefsOnADamagedSavedGameReportsItAndLeavesItWhereItIs) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path().string();
    std::ofstream(dir.path() / "prefs.db") << "bozuk";
    for (const char* command : {"prefs", "prefs Para", "prefs set Para 5"}) {
        SCOPED_TRACE(command);
        const Outcome r = sefer(command + d);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find("is damaged"), std::string::npos) << r.output;
        EXPECT_EQ(fileText(dir.path() / "prefs.db"), "bozuk");
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
    }
}

// A lock file that cannot be taken stops the start as another holder does: no first-run state is written.
TEST(Executable, ALockFileThatCannotBeTakenStopsTheStart) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& lock)> plant;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"folder", [](const auto& lock) { std::filesystem::create_directory(lock); }, "it is a folder"},
        {"link",
         [](const auto& lock) { std::filesystem::create_symlink(lock.parent_path() / "elsewhere", lock); },
         "it is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string d = " --data-dir " + dir.path().string();
        ASSERT_EQ(sefer("prefs set Para 7" + d).exitCode, 0);
        c.plant(dir.path() / "sefer.lock");
        const Outcome r = sefer("--headless --seconds 1" + d);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("the game did not start"), std::string::npos) << r.output;
        EXPECT_EQ(sefer("prefs IlkGiris" + d).exitCode, 1) << "no game ran";
    }
}

// The report goes nowhere into the game's own files, even by a link; elsewhere it is written whole.
TEST(Executable, TheReportNeverOverwritesTheGamesOwnFiles) {
    TempDir dir;
    const auto data = dir.path() / "d";
    const std::string d = " --data-dir " + data.string();
    ASSERT_EQ(sefer("prefs set Para 7" + d).exitCode, 0);
    std::filesystem::create_symlink(data / "prefs.db", dir.path() / "link.json");
    const std::string before = fileText(data / "prefs.db");
    for (const auto& report : {data / "prefs.db", data / "sefer.lock", data / "Skins/Serta/r.json",
                               data / "cache/r.json", dir.path() / "link.json"}) {
        SCOPED_TRACE(report.string());
        const Outcome r = sefer("--headless --autopilot --trips 1 --report " + report.string() + d);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find("the report " + report.string() + " would"), std::string::npos) << r.output;
        EXPECT_EQ(fileText(data / "prefs.db"), before);
        EXPECT_FALSE(std::filesystem::exists(data / "Skins/Serta/r.json"));
        EXPECT_FALSE(std::filesystem::exists(data / "cache/r.json"));
    }
    const auto report = dir.path() / "trips.json";
    const Outcome r = sefer("--headless --autopilot --trips 1 --report " + report.string() + d);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string written = fileText(report);
    EXPECT_TRUE(written.starts_with("{\"trip\":1,") && written.ends_with("}\n")) << written;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ".trips.json.part"));
}

// A script must be a file: a device never ends and a pipe with no writer never begins; and a line is
// bounded, so a runaway one stops at its line instead of taking all the memory.
TEST(Executable, AScriptThatIsNoFileOrHasAnEndlessLineIsRefused) {
    TempDir dir;
    const std::string d = " --data-dir " + (dir.path() / "d").string();
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& script : {std::string("/dev/zero"), fifo.string()}) {
        SCOPED_TRACE(script);
        const Outcome r = sefer("--headless --script " + script + d);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find("cannot read the script " + script + ": it is not a file"), std::string::npos)
            << r.output;
    }
    const auto longLine = dir.path() / "long.txt";
    std::ofstream(longLine) << "print scene\n" << std::string(1 << 20, '#') << "\nprint scene\n";
    const Outcome r = sefer("--headless --script " + longLine.string() + d);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find(longLine.string() + ":2: the line is longer than 65536 bytes"), std::string::npos)
        << r.output;
}

} // namespace
} // namespace sefer::test
