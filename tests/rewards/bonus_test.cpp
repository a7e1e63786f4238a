// The advert bonus of the destination city on the built-in advert provider: set up 100 s after the scene
// starts and only there, watched to the end it pays twice the revenue once and returns to the menu;
// dismissed it pays nothing and asks for a new advert.

#include "bus/bus_fixture.h"
#include "bus/vehicle_controller.h"
#include "platform/ads/test_ad_provider.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/bonus_reklam_goster.h"
#include "state/keys.h"
#include "state/scene_indices.h"

#include <algorithm>
#include <limits>

namespace sefer::test {
namespace {

constexpr double kLoad = 1.5;
constexpr double kVideo = 5.0;

class BonusTest : public BusTest {
protected:
    BonusTest()
        : provider(static_cast<engine::TestAdProvider&>(engine.provide<engine::AdProvider>(
              std::make_unique<engine::TestAdProvider>(engine, settings())))) {}

    static engine::TestAdSettings settings() {
        engine::TestAdSettings s;
        s.loadSeconds = kLoad;
        s.videoSeconds = kVideo;
        s.reward = {"Para", 10};
        return s;
    }
    /// A city scene with the bonus, as a visit of the trip `from` → `to` sees it.
    BonusReklamGoster& visit(int plate) {
        CityOptions city;
        city.extra = [](engine::Scene& scene) {
            scene.createObject("Bonus").addComponent<BonusReklamGoster>().id = "test-unit";
        };
        loadCity(plate, city);
        return *scene().findObjectOfType<BonusReklamGoster>();
    }
    engine::RewardedVideo& video() { return provider.rewardedVideo(); }
    void watch(BonusReklamGoster& bonus) {
        bonus.Bonus();
        ASSERT_TRUE(video().isShowing());
        simulate(kVideo + 0.1);
    }

    engine::TestAdProvider& provider;
};

TEST_F(BonusTest, WatchedToTheEndPaysTwiceOnceAfterEarlierVisits) {
    prefs.setInt(keys::Para, 10000);
    prefs.setInt(keys::KAZANC, 1500);
    prefs.setInt(keys::Ikram, 1);
    trip(34, 6);
    // Two earlier trips to the same city set the advert up and left.
    for (int k = 0; k < 2; ++k) {
        visit(6);
        simulate(100 + kLoad + 0.2);
        ASSERT_TRUE(video().isLoaded());
    }
    BonusReklamGoster& bonus = visit(6);
    simulate(100 + kLoad + 0.2);
    EXPECT_EQ(video().onUserEarnedReward.handlerCount(), 1u) << "the left scenes' handlers are gone";
    prefs.saves.clear();
    watch(bonus);
    EXPECT_EQ(prefs.getInt(keys::Para), 13000);
    EXPECT_EQ(prefs.getInt(keys::Ikram), 0);
    EXPECT_EQ(prefs.getInt(keys::HedefLevel), scenes::AnaMenu);
    EXPECT_EQ(engine.log().count("Ödül türü: Para"), 1u);
    ASSERT_EQ(prefs.saves.size(), 1u) << "one unit of the saved game";
    EXPECT_EQ(prefs.saves[0].size(), 3u);
    step();
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
}

TEST_F(BonusTest, DoubleRevenueHoldsAtTheLargestBalance) {
    prefs.setInt(keys::Para, std::numeric_limits<std::int32_t>::max() - 100);
    prefs.setInt(keys::KAZANC, 1000);
    trip(34, 6);
    BonusReklamGoster& bonus = visit(6);
    simulate(100 + kLoad + 0.2);
    watch(bonus);
    EXPECT_EQ(prefs.getInt(keys::Para), std::numeric_limits<std::int32_t>::max());
}

TEST_F(BonusTest, NoRevenueStillReturnsToTheMenu) {
    prefs.setInt(keys::Para, 400);
    prefs.setInt(keys::KAZANC, 0);
    trip(34, 6);
    BonusReklamGoster& bonus = visit(6);
    simulate(100 + kLoad + 0.2);
    watch(bonus);
    EXPECT_EQ(prefs.getInt(keys::Para), 400);
    step();
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
}

TEST_F(BonusTest, DismissedGrantsNothingStaysAndAsksForAnother) {
    prefs.setInt(keys::Para, 400);
    prefs.setInt(keys::KAZANC, 1000);
    trip(34, 6);
    BonusReklamGoster& bonus = visit(6);
    simulate(99.5);
    bonus.Bonus();
    EXPECT_FALSE(video().isShowing()) << "before the set-up the button does nothing";
    simulate(0.5 + kLoad + 0.2);
    bonus.Bonus();
    ASSERT_TRUE(video().isShowing());
    simulate(1);
    ASSERT_NE(provider.overlay(), nullptr);
    provider.overlay()->close->click();
    simulate(0.2);
    EXPECT_FALSE(video().isShowing());
    EXPECT_EQ(prefs.getInt(keys::Para), 400);
    EXPECT_EQ(activeIndex(), scenes::cityIndex(6));
    simulate(kLoad + 0.2);
    EXPECT_TRUE(video().isLoaded()) << "a new advert was requested on closing";
}

// While the advert plays, the trip's continue does nothing: the reward at the end pays twice, once.
TEST_F(BonusTest, ContinueUnderThePlayingAdvertDoesNothing) {
    prefs.setInt(keys::Para, 100);
    prefs.setInt(keys::KAZANC, 1000);
    trip(34, 6);
    BonusReklamGoster& bonus = visit(6);
    VehicleController& vc = *coach().vc;
    simulate(100 + kLoad + 0.2);
    bonus.Bonus();
    ASSERT_TRUE(video().isShowing());
    simulate(2);
    vc.DevamEt();
    vc.AnaMenuyeDon();
    step();
    EXPECT_EQ(activeIndex(), scenes::cityIndex(6));
    EXPECT_EQ(prefs.getInt(keys::Para), 100);
    simulate(kVideo);
    EXPECT_EQ(prefs.getInt(keys::Para), 2100);
}

// The reward and a continue in the same frame: the reward ends the trip, the continue pays nothing more.
TEST_F(BonusTest, RewardAndContinueInOneFramePayTheBonusOnce) {
    prefs.setInt(keys::Para, 100);
    prefs.setInt(keys::KAZANC, 1000);
    trip(34, 6);
    BonusReklamGoster& bonus = visit(6);
    VehicleController& vc = *coach().vc;
    bonus.OyuncuyuOdullendir(video(), {"Para", 10});
    bonus.OyuncuyuOdullendir(video(), {"Para", 10});
    vc.DevamEt();
    EXPECT_EQ(prefs.getInt(keys::Para), 2100);
    step();
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
}

// A reward the disk refuses to save stays owed: the result says so, and the bonus control (or continue)
// pays it twice, once, without another advert.
TEST_F(BonusTest, ARewardTheDiskRefusesStaysOwedAndIsPaidTwiceOnRetry) {
    prefs.setInt(keys::Para, 100);
    prefs.setInt(keys::KAZANC, 1000);
    trip(34, 6);
    BonusReklamGoster& bonus = visit(6);
    VehicleController& vc = *coach().vc;
    simulate(100 + kLoad + 0.2);
    prefs.refuseNext = 1;
    watch(bonus);
    step();
    EXPECT_EQ(activeIndex(), scenes::cityIndex(6));
    EXPECT_EQ(prefs.getInt(keys::Para), 100);
    EXPECT_EQ(vc.pendingPayout(), 2);
    EXPECT_TRUE(vc.seferbittipanel->activeSelf());
    EXPECT_NE(vc.oyunsonmesaj->text.find("Kazanç kaydedilemedi"), std::string::npos);
    simulate(kLoad + 0.2);
    bonus.Bonus();
    EXPECT_FALSE(video().isShowing()) << "the owed reward is saved, not watched again";
    EXPECT_EQ(prefs.getInt(keys::Para), 2100);
    step();
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
}

TEST_F(BonusTest, StartCityNeverRequestsAnAdvert) {
    // Without a coach, so that no cancelled trip leaves the scene before the set-up is due.
    trip(34, 6, "");
    BonusReklamGoster& bonus = visit(34);
    simulate(100 + kLoad + 0.2);
    EXPECT_EQ(bonus.reklamObjesi, nullptr);
    EXPECT_FALSE(video().isLoaded());
    bonus.Bonus();
    EXPECT_FALSE(video().isShowing());
}

} // namespace
} // namespace sefer::test
