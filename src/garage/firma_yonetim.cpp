/*
 * Runs the company screen from awake: it resets the stored choices, reads the coach model, and
 * looks up that model's liveries. With liveries it shows the coach and clones the button template
 * once per livery, giving each clone the name and the Mapper that its press will use. Without them
 * it shows the coach and the notice. LastikSecim works apart from that path and changes only the
 * tyre.
 */
#include "garage/firma_yonetim.h"

#include "garage/firma_sec_button.h"
#include "garage/mapper.h"
#include "garage/skin_library.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/coach_models.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/scene_contract.h"

#include <array>

#include <glm/gtc/quaternion.hpp>

namespace sefer {

namespace {

constexpr const char* kLog = "FIRMA";

} // namespace

void FirmaYonetim::LastikSecim(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= lastikler.size()) {
        engine().log().warning(kLog, "no tyre " + std::to_string(i) + " of " +
                                         std::to_string(lastikler.size()) + "; the choice stays");
        return;
    }
    // Without a tyre material there is nothing to show, yet the choice is still stored.
    if (lastik)
        lastik->setMainTexture(lastikler[static_cast<std::size_t>(i)]);
    prefsOf(*this).setInt(keys::Lastik, i);
}

void FirmaYonetim::awake() {
    auto& prefs = prefsOf(*this);
    prefs.setInt(keys::Lastik, kVarsayilanLastik);
    if (lastik && lastikler.size() > static_cast<std::size_t>(kVarsayilanLastik))
        lastik->setMainTexture(lastikler[kVarsayilanLastik]);
    else
        engine().log().warning(kLog, "fewer than three tyre designs; the tyre keeps its texture");
    prefs.setString(keys::SecilenFirma, "");
    otobusModeli = prefs.getString(keys::Otobus);

    const int model = coachModelIndex(otobusModeli);
    const SkinLibrary::Skins* skins = skinLibraryOf(engine()).listOf(otobusModeli);
    engine::GameObject* coach = coachOf(model);
    // A model unknown to the library (null) and one with an empty list are treated alike, and both
    // end at the notice.
    if (skins && !skins->empty()) {
        if (!coach) {
            engine().log().error(kLog, "the screen has no coach for " + otobusModeli);
            return;
        }
        coach->setActive(true);
        fillList(*coach, *skins);
        return;
    }
    // A coach with no liveries is still shown, next to the notice; here a null coach is passed
    // over without an error.
    if (coach)
        coach->setActive(true);
    if (bulunamadi)
        bulunamadi->setActive(true);
}

engine::Ref<engine::GameObject>& FirmaYonetim::coachField(std::size_t index) {
    // The order must match coachModels(), since the index comes from there. The reference lets a
    // caller assign the field as well as read it, and at() throws for an index of 4 or more.
    const std::array<engine::Ref<engine::GameObject>*, kCoachModelCount> fields{&lionsCoach, &Travego, &Setra,
                                                                                &Starliner};
    return *fields.at(index);
}

engine::GameObject* FirmaYonetim::coachOf(int model) {
    // A name outside the four shows the last coach.
    return coachField(model < 0 ? kCoachModelCount - 1 : std::size_t(model)).get();
}

void FirmaYonetim::fillList(engine::GameObject& coach,
                            const std::vector<std::shared_ptr<engine::Texture>>& skins) {
    engine::GameObject* content = scene().find(names::Content);
    if (!content || !firmaButonu) {
        engine().log().error(kLog, "the screen has no \"Content\" list or no company button template");
        return;
    }
    // A coach without a Mapper still gets its list, but the buttons then hold an empty Ref and
    // pressing them paints nothing.
    Mapper* painter = coach.getComponent<Mapper>();
    for (std::size_t k = 0; k < skins.size(); ++k) {
        // A null texture keeps its row with an empty name, so the numbering and spacing of the
        // others do not shift.
        const std::string name = skins[k] ? skins[k]->name : std::string();
        // With ilkKonum.y at 0, three liveries sit at -90, -180 and -270, and the height set after
        // the loop is 270 + 45 = 315.
        const glm::vec3 position{0.0f, ilkKonum.y - kButonAraligi * static_cast<float>(k + 1), 0.0f};
        engine::GameObject& copy = scene().instantiate(firmaButonu, position, glm::quat(1, 0, 0, 0));
        copy.setParent(content, false);
        copy.setName(firmaButonu.name + std::to_string(k + 1));
        if (auto* label = copy.getComponentInChildren<engine::ui::Text>(true))
            label->text = name;
        if (auto* button = copy.getComponent<FirmaSecButton>()) {
            button->firmaadi = name;
            button->otobus = engine::Ref<Mapper>(painter);
        } else {
            engine().log().error(kLog, "the company button template carries no FirmaSecButton");
        }
    }
    // The list reaches half a row below the last button, so the scroll view scrolls over all of them.
    if (auto* rect = content->getComponent<engine::ui::RectTransform>())
        rect->sizeDelta.y = kButonAraligi * static_cast<float>(skins.size()) - ilkKonum.y + kButonAraligi / 2;
}

} // namespace sefer
