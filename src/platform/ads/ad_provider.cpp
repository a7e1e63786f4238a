/*
 * Asks the engine's advert provider whether a video is showing; no provider means false.
 */
#include "platform/ads/ad_provider.h"

#include "platform/core/engine.h"

namespace engine {

bool advertShowing(const Engine& engine) {
    AdProvider* provider = engine.find<AdProvider>();
    return provider && provider->rewardedVideo().isShowing();
}

} // namespace engine
