/*
 * Sets up a city for its role in the trip: the role, tested once in awake, decides both which
 * objects are shown and at which spot the coach stands. The saved model name leads through its
 * index to a template, and a copy of that is placed. When no template comes out, a notice panel
 * opens instead, and its way back ends the trip without revenue.
 */
#include "bus/oyun_basla_otobus.h"

#include "bus/sefer_sonu.h"
#include "bus/sehir_rolu.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "state/coach_models.h"
#include "state/game_prefs.h"
#include "state/keys.h"

#include <array>
#include <string>

namespace sefer {

const engine::Template* OyunBaslaOtobus::sablon(std::string_view model) const {
    // In the order of coachModels().
    const std::array<const engine::Template*, kCoachModelCount> templates{&lionsCoach, &travego, &setra,
                                                                          &starliner};
    const int i = coachModelIndex(model);
    const engine::Template* t = i < 0 ? nullptr : templates[std::size_t(i)];
    // An empty template counts as none, so the caller shows the notice instead of placing nothing.
    return t && *t ? t : nullptr;
}

std::string OyunBaslaOtobus::modelYokMesaji(std::string_view model) {
    // An empty name leaves out the brackets altogether.
    const std::string adi = model.empty() ? "" : " (" + std::string(model) + ")";
    return "Seçili otobüs" + adi +
           " bulunamadı, sefer başlayamıyor.\nAna menüye dön ve garajdan bir otobüs seç.";
}

void OyunBaslaOtobus::awake() {
    const bool baslangicta = baslangicSehri(*this);
    if (peron)
        peron->setActive(!baslangicta);
    if (aihumans)
        aihumans->setActive(baslangicta);
    const engine::Ref<engine::GameObject>& spot = baslangicta ? baslangic : bitis;

    const std::string model = prefsOf(*this).getString(keys::Otobus);
    const engine::Template* picked = sablon(model);
    if (!picked) {
        // No coach means no controls: without this notice the scene would have no way out.
        engine().log().warning("GAME", "no coach template for the model '" + model + "'; none is placed");
        if (modelYokYazisi)
            modelYokYazisi->text = modelYokMesaji(model);
        if (modelYokPaneli)
            modelYokPaneli->setActive(true);
        return;
    }
    // Without a spot the coach stands at the origin, unturned.
    const glm::vec3 at = spot ? spot->transform().position() : glm::vec3(0);
    const glm::quat facing = spot ? spot->transform().rotation() : glm::quat(1, 0, 0, 0);
    m_otobus = scene().instantiate(*picked, at, facing).ref();
}

void OyunBaslaOtobus::AnaMenuyeDon() {
    // Zero times the revenue: the balance stays, but the refreshment package is still used up.
    seferiBitir(engine(), 0);
}

} // namespace sefer
