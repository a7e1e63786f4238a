// Purchases on a disk that refuses a write: each screen refuses the purchase with its own message and the
// reason, the balance and the ownership stay what the file holds, on screen and after a restart, and the
// same purchase goes through once the disk takes writes again. The disk is SQLite's failing-write layer.

#include "platform/core/game_object.h"
#include "platform/prefs/failing_writes.h"
#include "platform/ui/text.h"
#include "state/coach_screen_contract.h"
#include "state/menu_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace sefer::test {
namespace {

/// The layer under the saved game from its opening on, refusing nothing until a test says.
struct LayerUnderTheStore {
    LayerUnderTheStore() { engine::armWriteFailures({std::numeric_limits<std::int64_t>::max() / 2, 1}); }
    ~LayerUnderTheStore() { engine::disarmWriteFailures(); }
};

struct PurchaseSave : ::testing::Test {
    LayerUnderTheStore layer; ///< before the scenario, which opens the store
    Scenario s;

    void SetUp() override { s.bootToMenu(); }
    static void refuseNextWrite() { ASSERT_TRUE(engine::armWriteFailures({1, 1})); }
    std::string caption(const std::string& path) {
        engine::GameObject* o = s.driver().findAnywhere(path);
        return o ? o->getComponentInChildren<engine::ui::Text>()->text : "<missing>";
    }
};

TEST_F(PurchaseSave, EachPurchaseIsRefusedWhenItsSaveFailsAndGoesThroughAfter) {
    const struct Case {
        const char* name;
        std::function<void(scenario::ScenarioDriver&)> open; ///< to the buy button, with the money set
        const char* buy;
        const char* message; ///< the label that answers
        const char* refused; ///< the screen's own refusal, first line of the answer
        const char* owned;   ///< the key the purchase sets to 1
        int price;
    } cases[] = {
        {"terminal",
         [](scenario::ScenarioDriver& d) {
             d.setPref("Para", "20000");
             ASSERT_TRUE(d.open(scenes::AnaMenu));
             d.frames(2);
             if (d.isActive(menu_screen::TutorialHayir)) {
                 ASSERT_TRUE(d.press(menu_screen::TutorialHayir));
             }
             ASSERT_TRUE(d.press(menu_screen::Terminaller));
             ASSERT_TRUE(d.press("6"));
         },
         "SatinAlButonu", "SatinAlmaUyari", "Terminal satın alma <b><color=red>başarısız</color></b> oldu!",
         "6", 8450},
        {"coach",
         [](scenario::ScenarioDriver& d) {
             d.setPref("Para", "20000");
             ASSERT_TRUE(d.open(scenes::Garaj));
             d.frames(2);
             ASSERT_TRUE(d.press("OtobusButonu1"));
         },
         "SatinAlButonu", "SatinAlmaMesaji", "Satın alma <b><color=red>başarısız</color></b> oldu.", "Travel",
         5000},
        {"refreshment",
         [](scenario::ScenarioDriver& d) {
             d.setPref("Para", "20000");
             ASSERT_TRUE(d.open(scenes::RotaSecimi));
             d.frames(1);
             ASSERT_TRUE(d.press("34"));
             ASSERT_TRUE(d.press("25"));
             ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
         },
         "IkramSatinAlButonu", "IkramUyari", "Satın alma <b><color=red>başarısız</color></b> oldu.",
         "\u0130kram", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::ScenarioDriver& d = s.driver();
        c.open(d);
        if (HasFatalFailure())
            return;
        refuseNextWrite();
        ASSERT_TRUE(d.press(c.buy));
        EXPECT_EQ(engine::writesRefused(), 1);
        EXPECT_EQ(d.prefInt("Para"), 20000);
        EXPECT_EQ(d.prefInt(c.owned), 0);
        const std::string answer = d.label(c.message).value_or("<missing>");
        EXPECT_EQ(answer.rfind(c.refused, 0), 0u) << answer;
        EXPECT_NE(answer.find("Oyun kaydı diske yazılamadı"), std::string::npos) << answer;
        EXPECT_NE(answer.find("kasanda 20.000 TL"), std::string::npos) << answer;
        if (std::string(c.name) == "coach") {
            EXPECT_EQ(caption("SatinAlButonu"), "SATIN AL") << "still for sale";
            EXPECT_FALSE(d.isActive(menu_screen::KullanButonu)) << "no free coach to use";
        }
        if (std::string(c.name) == "terminal") {
            engine::GameObject* label = d.findAnywhere("6")->child(0).findChild("SatinAlButonu/Yazi");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getComponent<engine::ui::Text>()->text, "Satın Al");
        }

        s.restart();
        EXPECT_EQ(s.driver().prefInt("Para"), 20000) << "the file holds what the screen showed";
        EXPECT_EQ(s.driver().prefInt(c.owned), 0);

        c.open(s.driver());
        ASSERT_TRUE(s.driver().press(c.buy));
        EXPECT_EQ(s.driver().prefInt("Para"), 20000 - c.price) << "the disk takes writes again";
        EXPECT_EQ(s.driver().prefInt(c.owned), 1);
        s.restart();
        EXPECT_EQ(s.driver().prefInt(c.owned), 1);
    }
}

} // namespace
// A refund the disk refuses keeps the player on the screen with the package held and says why; the
// refund is paid once the disk takes writes again, and never a second time further back.
TEST_F(PurchaseSave, ARefundTheDiskRefusesKeepsTheWayBackShutUntilItIsSaved) {
    scenario::ScenarioDriver& d = s.driver();
    d.setPref("Para", "20000");
    ASSERT_TRUE(d.open(scenes::RotaSecimi));
    d.frames(1);
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
    ASSERT_EQ(d.prefInt("Para"), 19500);
    ASSERT_TRUE(d.press(controls::DevamButonu));
    ASSERT_EQ(d.sceneIndex(), scenes::Garaj);

    for (const int screen : {scenes::Garaj, scenes::FirmaSecimi}) {
        SCOPED_TRACE(screen);
        if (screen == scenes::FirmaSecimi) {
            ASSERT_TRUE(d.press(controls::DevamButonu));
            d.frames(2);
            ASSERT_EQ(d.sceneIndex(), scenes::FirmaSecimi);
        }
        refuseNextWrite();
        ASSERT_TRUE(d.press(controls::GeriButonu));
        d.frames(2);
        EXPECT_EQ(engine::writesRefused(), 1);
        EXPECT_EQ(d.sceneIndex(), screen) << "the way back stays shut";
        EXPECT_EQ(d.prefInt("Para"), 19500);
        EXPECT_EQ(d.prefInt("\u0130kram"), 1) << "the package is still held";
        const std::string notice = d.label("GeriUyari").value_or("<missing>");
        EXPECT_NE(notice.find("iadesi kaydedilemedi"), std::string::npos) << notice;
        EXPECT_NE(notice.find("kasanda 19.500 TL"), std::string::npos) << notice;
    }

    // The disk takes writes again: back from the company screen pays the refund, back from the garage and
    // the refreshment panel opening again pay nothing more.
    ASSERT_TRUE(d.press(controls::GeriButonu));
    d.frames(2);
    ASSERT_EQ(d.sceneIndex(), scenes::Garaj);
    EXPECT_EQ(d.prefInt("Para"), 20000);
    EXPECT_EQ(d.prefInt("\u0130kram"), 0);
    ASSERT_TRUE(d.press(controls::GeriButonu));
    d.frames(2);
    ASSERT_EQ(d.sceneIndex(), scenes::RotaSecimi);
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
    EXPECT_EQ(d.prefInt("Para"), 20000);

    s.restart();
    EXPECT_EQ(s.driver().prefInt("Para"), 20000) << "paid back exactly once, in the file";
    ASSERT_TRUE(s.driver().open(scenes::AnaMenu));
    s.driver().frames(2);
    EXPECT_EQ(s.driver().label("ParaYazi").value_or("<missing>"), "20.000 TL");
}

// The refreshment panel's own way back: a refund the disk refuses keeps the panel open with the package
// and the reason, since leaving the screen and opening the panel again would drop the package unpaid.
TEST_F(PurchaseSave, ARefundTheDiskRefusesKeepsTheRefreshmentPanelOpen) {
    scenario::ScenarioDriver& d = s.driver();
    d.setPref("Para", "20000");
    ASSERT_TRUE(d.open(scenes::RotaSecimi));
    d.frames(1);
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
    ASSERT_EQ(d.prefInt("Para"), 19500);

    refuseNextWrite();
    ASSERT_TRUE(d.press(menu_screen::IkramGeriButonu));
    EXPECT_EQ(engine::writesRefused(), 1);
    EXPECT_TRUE(d.isActive("IkramPanel")) << "the panel stays open";
    EXPECT_EQ(d.prefInt("\u0130kram"), 1);
    EXPECT_EQ(d.prefInt("Para"), 19500);
    const std::string notice = d.label("IkramUyari").value_or("<missing>");
    EXPECT_NE(notice.find("iadesi kaydedilemedi"), std::string::npos) << notice;
    EXPECT_NE(notice.find("kasanda 19.500 TL"), std::string::npos) << notice;

    ASSERT_TRUE(d.press(menu_screen::IkramGeriButonu));
    EXPECT_FALSE(d.isActive("IkramPanel"));
    engine::GameObject* message = d.findAnywhere("IkramUyari");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getComponent<engine::ui::Text>()->text, "") << "the reason goes with the refund";
    EXPECT_EQ(d.prefInt("Para"), 20000);
    ASSERT_TRUE(d.press(controls::GeriButonu));
    d.frames(2);
    ASSERT_TRUE(d.open(scenes::RotaSecimi));
    d.frames(1);
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
    s.restart();
    EXPECT_EQ(s.driver().prefInt("Para"), 20000) << "paid back exactly once";
}

} // namespace sefer::test
