// The built-in advert provider as the bonus uses it: load, show, watch to the end or close early, forced
// load failures, and handlers of components that are gone.

#include "platform/ads/test_ad_provider.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

/// Records every advert event it hears, in order, as the bonus component would receive them.
class AdProbe : public Behaviour {
public:
    std::vector<std::string> events;

    // The probe is passed as the owner of each handler, which ties the handlers to its lifetime.
    // The lambdas capture this, so without an owner they would write into freed memory once the
    // probe is destroyed.
    void listen(RewardedVideo& video) {
        video.onAdLoaded.add(*this, [this](RewardedVideo&) { events.push_back("loaded"); });
        video.onAdFailedToLoad.add(*this, [this](RewardedVideo&, const std::string& reason) {
            events.push_back("failed: " + reason);
        });
        video.onUserEarnedReward.add(*this, [this](RewardedVideo&, const AdReward& reward) {
            // The cast to int fixes the text as "reward Para 2" whatever numeric type the amount
            // has; a floating-point amount would otherwise print as 2.000000.
            events.push_back("reward " + reward.type + " " + std::to_string(int(reward.amount)));
        });
        video.onAdClosed.add(*this, [this](RewardedVideo&) { events.push_back("closed"); });
    }
};

// Members are initialised in the order they are declared, and each one here uses those above it:
// the engine first, then the provider made from it, then the provider's video and the probe.
// Reordering them would use objects that are not built yet.
struct AdFixture : ::testing::Test {
    static constexpr double kLoad = 1.5;
    static constexpr double kVideo = 5.0;

    Engine engine;
    TestAdProvider& provider = provide();
    RewardedVideo& video = provider.rewardedVideo();
    AdProbe& probe = engine.activeScene().createObject("Bonus").addComponent<AdProbe>();

    // Runs as a member initialiser, before the rest of the fixture exists, so it may touch only
    // the engine and the static constants.
    TestAdProvider& provide() {
        engine.log().setEcho(false);
        TestAdSettings settings;
        settings.loadSeconds = kLoad;
        settings.videoSeconds = kVideo;
        settings.reward = {"Para", 2};
        // The engine takes ownership and knows the object by its interface, AdProvider. The cast
        // back down is valid because the object was created in this same statement.
        auto& p = engine.provide<AdProvider>(std::make_unique<TestAdProvider>(engine, settings));
        return static_cast<TestAdProvider&>(p);
    }
    void SetUp() override { probe.listen(video); }

    // The extra 0.05 s carries the clock past the end of the load. A failed ASSERT in here leaves
    // only this helper, so the calling test would still run on.
    void loadAndWait() {
        video.loadAd(AdRequest::defaultRequest(), "test-unit");
        engine.runSeconds(kLoad + 0.05);
        ASSERT_TRUE(video.isLoaded());
    }
    GameObject* overlayRoot() { return engine.activeScene().find(AdOverlay::kRootName); }
};

TEST_F(AdFixture, LoadingTakesItsTimeThenRaisesLoaded) {
    video.loadAd(AdRequest::defaultRequest(), "test-unit");
    // Stops at 1.4 s of the 1.5 s load, where nothing may have happened yet; the next 0.2 s reach
    // 1.6 s.
    engine.runSeconds(kLoad - 0.1);
    EXPECT_FALSE(video.isLoaded());
    EXPECT_TRUE(probe.events.empty());
    engine.runSeconds(0.2);
    EXPECT_TRUE(video.isLoaded());
    EXPECT_EQ(probe.events, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdFixture, WatchingToTheEndRaisesRewardThenClosedAndRemovesTheOverlay) {
    loadAndWait();
    ASSERT_TRUE(video.show());
    EXPECT_TRUE(video.isShowing());
    EXPECT_FALSE(video.isLoaded()) << "a shown advert is used up";

    GameObject* root = overlayRoot();
    ASSERT_NE(root, nullptr);
    auto* canvas = root->getComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, provider.settings().sortingOrder);
    ASSERT_NE(provider.overlay(), nullptr);
    EXPECT_EQ(provider.overlay()->countdown->text, "Ödül için 5 sn");

    // The countdown rounds up: with 2.5 s left it reads 3, not 2.
    engine.runSeconds(2.5);
    EXPECT_EQ(provider.overlay()->countdown->text, "Ödül için 3 sn");
    // Brings the total to 4.95 s, just short of the end. The following 0.1 s crosses the 5 s mark,
    // so reward and closed must both come within it.
    engine.runSeconds(kVideo - 2.5 - 0.05);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"loaded"})) << "no reward before the end";

    engine.runSeconds(0.1);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"loaded", "reward Para 2", "closed"}));
    EXPECT_FALSE(video.isShowing());
    EXPECT_EQ(overlayRoot(), nullptr);
}

TEST_F(AdFixture, ClosingEarlyRaisesOnlyClosed) {
    loadAndWait();
    ASSERT_TRUE(video.show());
    engine.runSeconds(2.0);
    GameObject* close = engine.activeScene().find(AdOverlay::kCloseName);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->getComponent<ui::Button>()->click());
    engine.step();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"loaded", "closed"}));
    // Runs for a whole video length after the close, so a countdown that had kept going would
    // reach its end here and show up as a reward.
    engine.runSeconds(kVideo);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"loaded", "closed"})) << "no reward after closing";
    EXPECT_EQ(overlayRoot(), nullptr);
}

TEST_F(AdFixture, ForcedLoadFailureRaisesFailedAndShowingDoesNothing) {
    provider.setFailLoads(true, "no fill");
    video.loadAd(AdRequest::defaultRequest(), "test-unit");
    engine.runSeconds(kLoad + 0.05);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"failed: no fill"}));
    EXPECT_FALSE(video.isLoaded());
    // With no advert loaded, show() reports false and builds no overlay, so a caller can rely on
    // its result.
    EXPECT_FALSE(video.show());
    EXPECT_EQ(overlayRoot(), nullptr);

    // A failed load leaves the video usable: the same object loads normally once failures are
    // switched off.
    provider.setFailLoads(false);
    loadAndWait();
    EXPECT_EQ(probe.events.back(), "loaded");
}

TEST_F(AdFixture, ALoadWithoutAnAdvertUnitFails) {
    video.loadAd(AdRequest::defaultRequest(), "");
    // The missing unit is reported as a failed event like any other load failure, and loadAd()
    // itself returns nothing to check.
    engine.runSeconds(kLoad + 0.05);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"failed: no advert unit"}));
}

// The bonus asks for the next advert from its closed handler; that load must start cleanly.
TEST_F(AdFixture, AClosedHandlerCanLoadTheNextAdvert) {
    video.onAdClosed.add(probe,
                         [&](RewardedVideo& sender) { sender.loadAd(AdRequest::defaultRequest(), "u"); });
    loadAndWait();
    ASSERT_TRUE(video.show());
    // The advert closes at about 5 s and its handler starts a new 1.5 s load at once. At 5.05 s
    // that load is still running; a further 1.55 s takes it past its end.
    engine.runSeconds(kVideo + 0.05);
    EXPECT_FALSE(video.isLoaded());
    engine.runSeconds(kLoad + 0.05);
    EXPECT_TRUE(video.isLoaded());
    EXPECT_EQ(probe.events.back(), "loaded");
}

TEST_F(AdFixture, HandlersOfADestroyedComponentAreNeverCalled) {
    loadAndWait();
    // From here the probe reference must not be used again. The step lets the destruction take
    // effect before the advert is shown.
    engine.activeScene().destroy(probe.gameObject());
    engine.step();
    ASSERT_TRUE(video.show());
    engine.runSeconds(kVideo + 0.05); // would write into a freed probe if its handlers ran
    // Zero means the dead owner's handlers were taken off the list, not merely skipped when the
    // event was raised.
    EXPECT_EQ(video.onAdClosed.handlerCount(), 0u);
    EXPECT_FALSE(video.isShowing());
}

// Leaving the scene under the advert takes the overlay with it: the advert counts as closed unwatched.
TEST_F(AdFixture, ASceneChangeWhileShowingClosesTheAdvertWithoutReward) {
    engine.catalogue().add(1, "other", [](Scene&) {});
    bool closed = false;
    bool rewarded = false;
    // These handlers are added without an owner, since the probe belongs to the scene being left
    // and its handlers would go with it.
    video.onAdClosed.add([&](RewardedVideo&) { closed = true; });
    video.onUserEarnedReward.add([&](RewardedVideo&, const AdReward&) { rewarded = true; });
    loadAndWait();
    ASSERT_TRUE(video.show());
    engine.loadScene(1);
    engine.step();
    engine.step();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(video.isShowing());
    EXPECT_EQ(engine.activeScene().find(AdOverlay::kRootName), nullptr);
}

TEST_F(AdFixture, InitialiseCallsBackWithinTheNextFrame) {
    int calls = 0;
    provider.initialize([&] { ++calls; });
    EXPECT_FALSE(provider.initialized());
    EXPECT_EQ(calls, 0) << "never from inside the call";
    engine.step();
    EXPECT_TRUE(provider.initialized());
    EXPECT_EQ(calls, 1);
    // One more frame shows that the callback is dropped after its single call.
    engine.step();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine::test
