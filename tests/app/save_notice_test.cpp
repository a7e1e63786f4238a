// The band that tells the player in the window that the saved game is not being kept.

#include "app/game_session.h"
#include "app/save_notice.h"
#include "scenario/scenario_driver.h"
#include "state/menu_contract.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace sefer::test {
namespace {

// A data directory whose disk takes no byte when the game starts: the new saved game cannot be made,
// the game plays on in memory, and every scene wears the band.
TEST(SaveNotice, ShowsOverEverySceneWhileTheSavedGameCannotBeWritten) {
    TempDir dir;
    std::unique_ptr<app::GameSession> session;
    {
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit none = saved;
        none.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        session =
            std::make_unique<app::GameSession>(app::SessionOptions{.dataDir = dir.path(), .echoLog = false});
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    ASSERT_NE(session->savedGame(), nullptr);
    EXPECT_FALSE(session->savedGame()->keepsWrites());
    EXPECT_EQ(session->refusal(), "") << "there was no saved game to cover";
    session->start();
    scenario::ScenarioDriver driver(session->engine());
    driver.wait(2.0); // through the start scene to the main menu
    EXPECT_EQ(driver.label("KayitUyarisiYazi"), app::SaveNotice::kText);
    const int menu = driver.sceneIndex();
    ASSERT_TRUE(driver.press(menu_screen::SefereCik));
    driver.frames(3);
    EXPECT_NE(driver.sceneIndex(), menu);
    EXPECT_EQ(driver.label("KayitUyarisiYazi"), app::SaveNotice::kText) << "the next scene wears it too";
}

TEST(SaveNotice, IsNotThereWhileTheSavedGameIsKept) {
    TempDir dir;
    app::GameSession session({.dataDir = dir.path(), .echoLog = false});
    ASSERT_TRUE(session.savedGame()->keepsWrites());
    session.start();
    scenario::ScenarioDriver driver(session.engine());
    driver.frames(3);
    EXPECT_FALSE(driver.label("KayitUyarisiYazi").has_value());
}

} // namespace
} // namespace sefer::test
