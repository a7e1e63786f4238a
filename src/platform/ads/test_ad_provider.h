#pragma once
// The built-in advert provider: no network, no SDK. Loading an advert takes a few simulated seconds (or
// fails when a test says so); showing one puts a full-screen "Reklam" overlay with a countdown and a
// close button over the active scene. Watching to the end raises the reward event and then the closed
// event; closing early raises only the closed event. An engine service, provided as the AdProvider:
// every event is raised from its beginFrame hook, on the main thread, at the start of a frame.

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_provider.h"
#include "platform/core/engine_service.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct TestAdSettings {
    double loadSeconds = 1.5;  ///< from loadAd to the loaded (or failed) event, unscaled game time
    double videoSeconds = 5.0; ///< how long the advert plays before it pays out
    AdReward reward{"Reward", 10};
    int sortingOrder = 32000; ///< the overlay's canvas draws over every canvas of the game
};

class TestAdProvider : public AdProvider, public EngineService {
public:
    explicit TestAdProvider(Engine& engine, TestAdSettings settings = {});
    ~TestAdProvider() override;

    void initialize(std::function<void()> onComplete) override;
    bool initialized() const override { return m_initialized; }
    RewardedVideo& rewardedVideo() override;

    /// From now on every load fails with `reason` (tests); false makes loads succeed again.
    void setFailLoads(bool fail, std::string reason = "no fill");
    const TestAdSettings& settings() const { return m_settings; }

    /// The overlay on screen, if an advert is showing (tests press its close button).
    const AdOverlay* overlay() const;

    void beginFrame() override;

private:
    class Video;

    TestAdSettings m_settings;
    std::unique_ptr<Video> m_video;
    std::vector<std::function<void()>> m_initCallbacks;
    bool m_initRequested = false;
    bool m_initialized = false;
};

} // namespace engine
