#pragma once
// The rewarded-video advert as the game sees it: load one for an advert unit, show it, and hear back
// through events when it has loaded, failed to load, paid out its reward and been closed. One shared
// object per provider, for the whole run; its events are raised on the main thread inside the frame
// loop, never from another thread and never in the middle of a call the game makes.

#include "platform/ads/ad_event.h"

#include <string>

namespace engine {

/// What watching an advert to the end earns: a type named by the advert unit and an amount.
struct AdReward {
    std::string type;
    double amount = 0;
};

/// Targeting and options of a load. The game asks for the default one: no targeting, no options.
struct AdRequest {
    static AdRequest defaultRequest() { return {}; }
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    /// Starts loading an advert of the unit; ends with onAdLoaded or onAdFailedToLoad. A load started
    /// while another is under way replaces it.
    virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    /// An advert has loaded and was not shown yet.
    virtual bool isLoaded() const = 0;
    /// Shows the loaded advert; nothing happens (false) when none has loaded or one is on screen.
    virtual bool show() = 0;
    /// An advert is on screen.
    virtual bool isShowing() const = 0;

    AdEvent<RewardedVideo&> onAdLoaded;
    AdEvent<RewardedVideo&, const std::string&> onAdFailedToLoad; ///< with a short English reason
    /// The advert was watched to the end; raised before onAdClosed.
    AdEvent<RewardedVideo&, const AdReward&> onUserEarnedReward;
    /// The advert left the screen, watched to the end or not.
    AdEvent<RewardedVideo&> onAdClosed;
};

} // namespace engine
