#include "rewards/bonus_reklam_goster.h"

#include "bus/sefer_sonu.h"
#include "bus/sehir_rolu.h"
#include "bus/vehicle_controller.h"
#include "platform/ads/ad_provider.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "state/game_prefs.h"
#include "state/keys.h"

namespace sefer {

namespace {
constexpr std::int32_t kBonusKati = 2;
}

void BonusReklamGoster::start() {
    invoke(
        "ReklamYukle", [this] { ReklamYukle(); }, kKurulumGecikmesi);
}

void BonusReklamGoster::ReklamYukle() {
    if (sahnePlakasi(scene()) != prefsOf(*this).getInt(keys::Bitis))
        return;
    auto* provider = engine().find<engine::AdProvider>();
    if (!provider) {
        engine().log().warning("ADS", "no advert provider; the bonus stays off");
        return;
    }
    provider->initialize([] {});
    // Stays null until here, which is what makes a press of the bonus control before the set-up do
    // nothing.
    reklamObjesi = &provider->rewardedVideo();
    // Bound to this component: when the scene goes, so do the handlers, and a later trip's reward is
    // paid by that trip's scene alone.
    reklamObjesi->onAdClosed.add(*this, [this](engine::RewardedVideo& sender) { YeniReklamAl(sender); });
    reklamObjesi->onUserEarnedReward.add(
        *this, [this](engine::RewardedVideo& sender, const engine::AdReward& reward) {
            OyuncuyuOdullendir(sender, reward);
        });
    // Requested last, so both handlers are already in place when the first advert is loaded.
    YeniReklamAl(*reklamObjesi);
}

void BonusReklamGoster::YeniReklamAl(engine::RewardedVideo& sender) {
    sender.loadAd(engine::AdRequest::defaultRequest(), id);
}

void BonusReklamGoster::Bonus() {
    // A reward already earned whose save failed is paid by trying the save again, not by another advert.
    if (VehicleController* trip = scene().findObjectOfType<VehicleController>();
        trip && trip->pendingPayout() > 0) {
        trip->DevamEt();
        return;
    }
    if (reklamObjesi)
        reklamObjesi->show();
}

void BonusReklamGoster::OyuncuyuOdullendir(engine::RewardedVideo&, const engine::AdReward& reward) {
    engine().log().info("GAME", "Ödül türü: " + reward.type);
    if (seferiBitir(engine(), kBonusKati) != TripEnd::NotSaved)
        return;
    if (VehicleController* trip = scene().findObjectOfType<VehicleController>())
        trip->payoutNotSaved(kBonusKati);
    else
        engine().log().error("GAME", "the advert's reward could not be saved and no trip is here to owe it");
}

} // namespace sefer
