#include "platform/ads/test_ad_provider.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <optional>
#include <utility>

namespace engine {
namespace {

/// Rounding of the frame clock must not hold an event back by a frame.
constexpr double kTimeSlack = 1e-9;

} // namespace

// One advert slot (nothing, loading, loaded) and, apart from it, the advert on screen: a load started
// while an advert plays prepares the next one, as the SDKs on phones do.
class TestAdProvider::Video : public RewardedVideo {
public:
    Video(Engine& engine, const TestAdSettings& settings) : m_engine(engine), m_settings(settings) {}

    void loadAd(const AdRequest&, const std::string& adUnitId) override {
        m_slot = Slot::Loading;
        m_loadDueAt = now() + m_settings.loadSeconds;
        m_loadFailure.reset();
        if (adUnitId.empty())
            m_loadFailure = "no advert unit";
        else if (m_failLoads)
            m_loadFailure = m_failReason;
    }

    bool isLoaded() const override { return m_slot == Slot::Loaded; }

    bool show() override {
        if (m_showing || m_slot != Slot::Loaded) {
            m_engine.log().info("ADS", "show ignored: no advert has loaded");
            return false;
        }
        m_slot = Slot::Empty;
        m_showing = true;
        m_showEndsAt = now() + m_settings.videoSeconds;
        m_closeRequested = std::make_shared<bool>(false);
        m_overlay = AdOverlay::build(m_engine.activeScene(), m_settings.sortingOrder, m_closeRequested);
        m_overlay.showRemaining(m_settings.videoSeconds);
        return true;
    }

    bool isShowing() const override { return m_showing; }

    const AdOverlay* overlay() const { return m_showing && m_overlay.alive() ? &m_overlay : nullptr; }

    void setFailLoads(bool fail, std::string reason) {
        m_failLoads = fail;
        m_failReason = std::move(reason);
    }

    /// State changes first, events after: a handler may start the next load or show at once.
    void tick() {
        if (m_showing)
            tickShowing();
        if (m_slot == Slot::Loading && now() + kTimeSlack >= m_loadDueAt) {
            if (m_loadFailure) {
                m_slot = Slot::Empty;
                const std::string reason = *std::exchange(m_loadFailure, std::nullopt);
                m_engine.log().info("ADS", "rewarded video failed to load: " + reason);
                onAdFailedToLoad.raise(*this, reason);
            } else {
                m_slot = Slot::Loaded;
                onAdLoaded.raise(*this);
            }
        }
    }

private:
    enum class Slot { Empty, Loading, Loaded };

    double now() const { return m_engine.time().unscaledTime(); }

    void tickShowing() {
        // The scene under the advert went away (a scene load): its overlay went with it, unwatched.
        if (!m_overlay.alive()) {
            finish(false);
            return;
        }
        if (now() + kTimeSlack >= m_showEndsAt) {
            finish(true);
            return;
        }
        if (*m_closeRequested) {
            finish(false);
            return;
        }
        m_overlay.showRemaining(m_showEndsAt - now());
    }

    void finish(bool watched) {
        m_overlay.dismiss();
        m_overlay = {};
        m_closeRequested.reset();
        m_showing = false;
        if (watched)
            onUserEarnedReward.raise(*this, m_settings.reward);
        onAdClosed.raise(*this);
    }

    Engine& m_engine;
    const TestAdSettings& m_settings;
    Slot m_slot = Slot::Empty;
    double m_loadDueAt = 0;
    std::optional<std::string> m_loadFailure;
    bool m_failLoads = false;
    std::string m_failReason;
    bool m_showing = false;
    double m_showEndsAt = 0;
    std::shared_ptr<bool> m_closeRequested; ///< the close button holds it weakly
    AdOverlay m_overlay;
};

TestAdProvider::TestAdProvider(Engine& engine, TestAdSettings settings)
    : m_settings(std::move(settings)), m_video(std::make_unique<Video>(engine, m_settings)) {}

TestAdProvider::~TestAdProvider() = default;

void TestAdProvider::initialize(std::function<void()> onComplete) {
    m_initRequested = true;
    if (onComplete)
        m_initCallbacks.push_back(std::move(onComplete));
}

RewardedVideo& TestAdProvider::rewardedVideo() {
    return *m_video;
}

void TestAdProvider::setFailLoads(bool fail, std::string reason) {
    m_video->setFailLoads(fail, std::move(reason));
}

const AdOverlay* TestAdProvider::overlay() const {
    return m_video->overlay();
}

void TestAdProvider::beginFrame() {
    if (m_initRequested) {
        m_initRequested = false;
        m_initialized = true;
        for (auto& callback : std::exchange(m_initCallbacks, {}))
            callback();
    }
    m_video->tick();
}

} // namespace engine
