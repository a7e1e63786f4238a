// The first-run state is written as one unit: a game killed in the middle of it is either still new or
// fully set up, never marked as set up without its money, coach or terminals.

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "state/first_run.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sefer::test {
namespace {

TEST(FirstRunState, WrittenOnceAndOnlyOnce) {
    TempDir dir;
    engine::Log log;
    auto prefs = engine::SqlitePreferenceStore::open(dir.path() / "prefs.db", log);
    EXPECT_TRUE(ilkGirisHazirla(*prefs));
    prefs->setInt("Para", 7);
    EXPECT_FALSE(ilkGirisHazirla(*prefs));
    EXPECT_EQ(prefs->getInt("Para"), 7);
    EXPECT_EQ(prefs->entries().size(), 9u);
}

TEST(FirstRunState, KillDuringTheFirstRunLeavesAllOfItOrNone) {
    std::mt19937 rng(12345);
    int complete = 0, untouched = 0;
    for (int trial = 0; trial < 30; ++trial) {
        TempDir dir;
        const auto file = dir.path() / "prefs.db";
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::test::QuietLog log;
            auto prefs = engine::SqlitePreferenceStore::open(file, log);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1)
                ::_exit(2);
            ilkGirisHazirla(*prefs);
            for (;;)
                ::pause();
        }
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        // Somewhere between before the first write and well after the last one.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);

        engine::test::QuietLog log;
        auto prefs = engine::SqlitePreferenceStore::open(file, log);
        const auto entries = prefs->entries();
        if (entries.empty()) {
            ++untouched;
            continue;
        }
        ASSERT_EQ(entries.size(), 9u) << "trial " << trial;
        EXPECT_EQ(prefs->getInt("IlkGiris"), 1);
        EXPECT_EQ(prefs->getInt("Para"), 100);
        EXPECT_EQ(prefs->getString("Otobus"), "Serta");
        EXPECT_EQ(prefs->getInt("34") + prefs->getInt("25"), 2);
        ++complete;
    }
    EXPECT_EQ(complete + untouched, 30);
}

} // namespace
} // namespace sefer::test
