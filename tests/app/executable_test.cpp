// The real executable as a player or a shell script uses it: first run, the prefs commands, a script,
// a data directory that cannot be made.

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace sefer::test {
namespace {

struct Outcome {
    int exitCode;
    std::string output; ///< standard output and error together
};

Outcome sefer(const std::string& args) {
    const std::string command = std::string(SEFER_EXECUTABLE) + " " + args + " 2>&1";
    Outcome run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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

} // namespace
} // namespace sefer::test
