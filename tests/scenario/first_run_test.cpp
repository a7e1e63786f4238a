/*
 * Plays whole games through the scenario harness and checks what the menu and the preference store
 * hold after a first start, a restart, and a spoilt or copied prefs.db. A Scenario begins as a new
 * game with its own data directory; the tests boot it to the menu, act through its driver and read
 * labels, panels and preferences back. restart() keeps that directory, which is how a changed
 * value or a broken file reaches the next start. Actions that change the scene or a shown value
 * are followed by frames where the result is only drawn later.
 */
#include "support/scenario.h"

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "support/temp_dir.h"

#include "state/menu_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sefer::test {
namespace {

TEST(FirstRun, FreshInstallationShows100TlTheTutorialOfferAndOwnsSerta) {
    Scenario s;
    s.bootToMenu();
    auto& d = s.driver();
    ASSERT_EQ(d.sceneIndex(), scenes::AnaMenu);
    EXPECT_EQ(d.label("ParaYazi"), "100 TL");
    EXPECT_TRUE(d.isActive("TutorialPanel"));
    // "34" and "34 " with a trailing space are two different keys: the first must read 1, the
    // second 0.
    const struct {
        const char* key;
        int value;
    } ints[] = {{"IlkGiris", 1}, {"Para", 100},    {"Fortliner", 0}, {"Travel", 0},
                {"Serta", 1},    {"Starcity", 0},  {"34", 1},        {"25", 1},
                {"6", 0},        {"Baslangic", 0}, {"Bitis", 0},     {"34 ", 0}};
    for (const auto& k : ints)
        EXPECT_EQ(d.prefInt(k.key), k.value) << k.key;
    EXPECT_EQ(d.prefText("Otobus"), "Serta");
}

TEST(FirstRun, SecondStartRewritesNothingAndOffersNoTutorial) {
    Scenario s;
    s.bootToMenu();
    // 7 differs from the starting 100, so a second start that wrote the defaults again would show
    // in both the label and the stored value.
    s.driver().setPref("Para", "7");
    s.restart();
    s.bootToMenu();
    EXPECT_EQ(s.driver().label("ParaYazi"), "7 TL");
    EXPECT_EQ(s.driver().prefInt("Para"), 7);
    EXPECT_FALSE(s.driver().isActive("TutorialPanel"));
}

TEST(FirstRun, MoneyLabelGroupsDigitsTheTurkishWay) {
    Scenario s;
    s.bootToMenu();
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"1250", "1.250 TL"}, {"0", "0 TL"}, {"1000000", "1.000.000 TL"}, {"-5", "-5 TL"}};
    for (const auto& c : cases) {
        s.driver().setPref("Para", c.value);
        // The label is read only after a frame has run, because writing the preference does not by
        // itself redraw the text.
        s.engine().step();
        EXPECT_EQ(s.driver().label("ParaYazi"), c.shown);
    }
}

TEST(FirstRun, TutorialOfferOpensTheTutorialOrCloses) {
    Scenario s;
    s.bootToMenu();
    ASSERT_TRUE(s.driver().press(menu_screen::TutorialHayir));
    EXPECT_FALSE(s.driver().isActive("TutorialPanel"));
    Scenario fresh; // a new game of its own: the offer shows again
    fresh.bootToMenu();
    ASSERT_TRUE(fresh.driver().press("TutorialEvet"));
    EXPECT_EQ(fresh.driver().sceneIndex(), scenes::Tutorial);
}

TEST(FirstRun, SavedGameThatIsNotADatabaseIsMovedAsideAndTheGameStartsNew) {
    Scenario s;
    s.restart(); // close the store the harness opened, then spoil its file
    {
        // The inner block closes the stream, so the text is on disk and the file is free before
        // the next start opens it.
        std::ofstream garbage(s.dataDir() / "prefs.db", std::ios::trunc);
        garbage << "this is not a saved game";
    }
    s.restart();
    s.bootToMenu();
    EXPECT_EQ(s.driver().label("ParaYazi"), "100 TL");
    std::filesystem::path kept;
    // rfind with position 0 matches only at the start of the name, so whatever follows the prefix
    // is accepted.
    for (const auto& entry : std::filesystem::directory_iterator(s.dataDir()))
        if (entry.path().filename().string().rfind("prefs.db.corrupt", 0) == 0)
            kept = entry.path();
    ASSERT_FALSE(kept.empty()) << "the spoilt file is kept beside the new one";
    // The window says it too, with where the old file is, until the player leaves the menu.
    const auto notice = s.driver().label("EskiKayitYazi");
    ASSERT_TRUE(notice.has_value());
    EXPECT_NE(notice->find("yeni bir oyun başladı"), std::string::npos) << *notice;
    EXPECT_NE(notice->find(kept.string()), std::string::npos) << *notice;
    ASSERT_TRUE(s.driver().press(menu_screen::SefereCik));
    s.driver().frames(3);
    // Without a real departure from the menu, the last check would not show that the notice is
    // gone on coming back.
    ASSERT_NE(s.driver().sceneIndex(), scenes::AnaMenu);
    ASSERT_TRUE(s.driver().open(scenes::AnaMenu));
    s.driver().frames(3);
    EXPECT_FALSE(s.driver().label("EskiKayitYazi").has_value()) << "said once";
}

// A player who copies prefs.db alone (without its -wal) after going on from the menu has the new game.
TEST(FirstRun, TheSavedGameFileAloneHoldsTheGameOnceTheSceneChanges) {
    Scenario s;
    s.bootToMenu();
    ASSERT_TRUE(s.driver().press(menu_screen::TutorialHayir));
    ASSERT_TRUE(s.driver().press(menu_screen::SefereCik));
    s.driver().frames(2);
    TempDir copy;
    // The scenario is still running here, so nothing has been written out by closing the store;
    // the copy holds only what the scene change put into the main file.
    std::filesystem::copy_file(s.dataDir() / "prefs.db", copy.path() / "prefs.db");
    engine::Log log;
    log.setEcho(false);
    auto copied = engine::SqlitePreferenceStore::open(copy.path() / "prefs.db", log);
    EXPECT_EQ(copied->getInt("IlkGiris"), 1);
    EXPECT_EQ(copied->getInt("Para"), 100);
    EXPECT_EQ(copied->getString("Otobus"), "Serta");
}

TEST(FirstRun, ASoundSavedGameShowsNoWordOfAReplacedOne) {
    Scenario s;
    s.bootToMenu();
    // An empty optional is wanted here, not an empty text: the label must not be there at all.
    EXPECT_FALSE(s.driver().label("EskiKayitYazi").has_value());
}

} // namespace
} // namespace sefer::test
