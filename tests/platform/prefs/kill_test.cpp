// The game may be killed at any moment: a child process writes to the store and is killed with SIGKILL,
// then the test opens the file and checks what the child had been told was saved.

#include "platform/core/log.h"
#include "platform/prefs/child_process.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void waitForTheKill() {
    for (;;)
        pause();
}

void expectKilled(test::ChildProcess& child) {
    const int status = child.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
}

TEST(PrefsKill, KillRightAfterAWriteReturnsLosesNothing) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.db";
    for (int trial = 1; trial <= 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int32_t money = trial * 7919 - 100000;
        const std::string coach = "Serta #" + std::to_string(trial) + " İstanbul→Erzurum";
        test::ChildProcess child([&](int pipe) {
            Log log;
            auto store = SqlitePreferenceStore::open(file, log);
            store->setInt("Para", money);
            store->setString("Otobus", coach);
            store->setInt("İkram", trial % 2);
            test::send(pipe, "w");
            waitForTheKill();
        });
        ASSERT_EQ(child.readByte(), 'w') << "the child never finished its writes";
        child.kill(SIGKILL);
        expectKilled(child);

        Log log;
        auto store = SqlitePreferenceStore::open(file, log);
        EXPECT_EQ(store->getInt("Para"), money);
        EXPECT_EQ(store->getString("Otobus"), coach);
        EXPECT_EQ(store->getInt("İkram"), trial % 2);
        EXPECT_TRUE(test::linesAtLeast(log, LogLevel::Warning).empty())
            << "a killed writer must not leave a damaged file";
    }
}

// The first-run writes of the main menu, nine in one transaction; round r writes values that belong to r
// alone, so the file after a kill must hold one whole round.
constexpr std::array<const char*, 9> kFirstRunKeys = {"IlkGiris", "Para",   "Fortliner", "Travel", "Serta",
                                                      "Starcity", "Otobus", "34",        "25"};
constexpr std::size_t kTextKey = 6; ///< "Otobus" holds a text

int32_t roundValue(int round, std::size_t key) {
    return round * 100 + int32_t(key);
}
std::string roundText(int round) {
    return "Serta, tur " + std::to_string(round);
}

TEST(PrefsKill, KillDuringANineWriteTransactionKeepsOneWholeRound) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.db";
    std::mt19937 random(20250611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
    int previousRound = 0;
    for (int trial = 1; trial <= 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        test::ChildProcess child([&](int pipe) {
            Log log;
            auto store = SqlitePreferenceStore::open(file, log);
            // Rounds go on from the last trial's, so a value left from an earlier trial cannot pass as new.
            for (int round = previousRound + 1;; ++round) {
                store->transaction([&] {
                    for (std::size_t key = 0; key < kFirstRunKeys.size(); ++key) {
                        if (key == kTextKey)
                            store->setString(kFirstRunKeys[key], roundText(round));
                        else
                            store->setInt(kFirstRunKeys[key], roundValue(round, key));
                    }
                });
                if (round == previousRound + 1)
                    test::send(pipe, "t");
            }
        });
        ASSERT_EQ(child.readByte(), 't') << "the child never committed its first round";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        child.kill(SIGKILL);
        expectKilled(child);

        Log log;
        auto store = SqlitePreferenceStore::open(file, log);
        const int round = store->getInt("IlkGiris") / 100;
        EXPECT_GT(round, previousRound) << "the committed first round of this trial is missing";
        for (std::size_t key = 0; key < kFirstRunKeys.size(); ++key) {
            SCOPED_TRACE(kFirstRunKeys[key]);
            if (key == kTextKey)
                EXPECT_EQ(store->getString(kFirstRunKeys[key]), roundText(round));
            else
                EXPECT_EQ(store->getInt(kFirstRunKeys[key]), roundValue(round, key));
        }
        EXPECT_EQ(store->entries().size(), kFirstRunKeys.size());
        EXPECT_TRUE(test::linesAtLeast(log, LogLevel::Warning).empty());
        previousRound = round;
    }
}

} // namespace
} // namespace engine
