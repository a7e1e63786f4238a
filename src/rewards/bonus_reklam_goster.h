#pragma once
// The rewarded-advert bonus of the destination city: 100 s after the scene starts it sets the advert up
// (only in the trip's destination city), requests a rewarded video, and shows it when the bonus control is
// pressed; watching it to the end pays the trip revenue twice and returns to the main menu. Its handlers
// on the run-wide advert object belong to this component and are dropped with its scene, so a reward is
// paid once, by the scene on screen.

#include "platform/core/behaviour.h"

#include <string>

namespace engine {
class RewardedVideo;
struct AdReward;
} // namespace engine

namespace sefer {

class BonusReklamGoster : public engine::Behaviour {
public:
    /// The provider's shared rewarded-video object, once set up; owned by the engine's advert service.
    engine::RewardedVideo* reklamObjesi = nullptr;
    /// The advert unit of every load request.
    std::string id;

    static constexpr float kKurulumGecikmesi = 100; ///< seconds from the scene's start to the set-up

    const char* typeName() const override { return "BonusReklamGoster"; }

    /// The set-up: only in the destination city.
    void ReklamYukle();
    /// Requests a new advert (also whenever one is closed).
    void YeniReklamAl(engine::RewardedVideo& sender);
    /// Shows the loaded advert; nothing before the set-up or without a loaded advert.
    void Bonus();
    /// The advert was watched to the end: twice the revenue, back to the main menu.
    void OyuncuyuOdullendir(engine::RewardedVideo& sender, const engine::AdReward& reward);

protected:
    void start() override;
};

} // namespace sefer
