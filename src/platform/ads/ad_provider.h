#pragma once
// The advertising SDK of one game, an engine service (engine.get<AdProvider>()): initialise it, then use
// its one shared rewarded-video object. The built-in TestAdProvider implements it on every platform.

#include "platform/ads/rewarded_video.h"

#include <functional>

namespace engine {

class Engine;

class AdProvider {
public:
    virtual ~AdProvider() = default;

    /// Prepares the SDK; `onComplete` runs on the main thread within the next frame. Initialising again
    /// only calls the new callback.
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual bool initialized() const = 0;
    /// The shared rewarded-video object, the same one for the whole run.
    virtual RewardedVideo& rewardedVideo() = 0;
};

/// An advert covers the screen: what is under it takes no key, press or stick until it has gone.
bool advertShowing(const Engine& engine);

} // namespace engine
