// The company screen (4): the scrolling list of the chosen model's companies on the left, the coach of
// the trip in 3D on the showroom's stand wearing the chosen livery and tyre, its livery sheet and the tyre
// choice on the right. FirmaYonetim fills the list when it opens.

#include "content/bind_operation.h"
#include "content/coach_stage.h"
#include "content/coach_templates.h"
#include "content/purchase_looks.h"
#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/tyre_designs.h"
#include "content/ui_kit.h"
#include "garage/firma_sec_button.h"
#include "garage/firma_yonetim.h"
#include "garage/mapper.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/scroll_rect.h"
#include "state/extra_keys.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace sefer::content {

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// Shared by the button, its label and the list's first position, so a new height carries through
// to all three.
constexpr glm::vec2 kCompanyButtonSize{540, 78};

engine::Template companyButtonTemplate() {
    return {menu_screen::FirmaButonu, [](engine::Scene& scene) -> GameObject& {
                GameObject& o = scene.createObject(menu_screen::FirmaButonu);
                auto& rect = o.addComponent<ui::RectTransform>();
                rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
                rect.sizeDelta = kCompanyButtonSize;
                auto& face = o.addComponent<ui::Image>();
                face.color = palette::kCard;
                face.cornerRadius = 22;
                auto& button = o.addComponent<ui::Button>();
                button.targetGraphic = engine::Ref<ui::Graphic>(&face);
                auto& choose = o.addComponent<FirmaSecButton>();
                bindOperation(button.onClick, choose, &FirmaSecButton::FirmaSec, "FirmaSec");
                engine::Ref<FirmaSecButton> chooseRef(&choose);
                // Kept beyond this visit, so that the next trip's company screen starts with it.
                button.onClick.add("SonFirma", [chooseRef] {
                    if (chooseRef)
                        prefsOf(*chooseRef).setString(keys::own::SonFirma, chooseRef->firmaadi);
                });
                auto& look = o.addComponent<ChosenLook>();
                look.face = engine::Ref<ui::Image>(&face);
                look.chosen = [chooseRef] {
                    return chooseRef && !chooseRef->firmaadi.empty() &&
                           prefsOf(*chooseRef).getString(keys::SecilenFirma) == chooseRef->firmaadi;
                };
                ui::Text& label = makeLabel(o, "Yazi", "", {{0.5f, 0.5f}, {0, 0}, kCompanyButtonSize}, 36,
                                            ui::TextAnchor::MiddleCenter, true);
                label.gameObject().getComponent<ui::RectTransform>()->stretch();
                return o;
            }};
}

/// Each model's livery laid flat, named after the model: the sheet of the company chosen, shown small
/// under the 3D coach on the stand.
GameObject& makeCoach(GameObject& stage, const CoachModel& model) {
    const std::string name(model.name);
    ui::Image& picture = makePanel(stage, name, {{0, 0}, {190, 90}, {300, 112}}, palette::kWhite, 0);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Mapper& painter = picture.gameObject().addComponent<Mapper>();
    painter.otobusMarka = name;
    painter.galeri = true;
    painter.skin = makeDefaultLivery(model);
    picture.texture = painter.skin;
    makeLabel(picture.gameObject(), "ModelAdi", name, {{0.5f, 1}, {0, 30}, {300, 44}}, 34,
              ui::TextAnchor::MiddleCenter, true, palette::kGold);
    picture.gameObject().setActive(false);
    return picture.gameObject();
}

/// Chooses again, when the screen opens, the company the player chose last, if the list still has it.
class RememberedCompany : public engine::Behaviour {
public:
    const char* typeName() const override { return "RememberedCompany"; }

protected:
    void start() override {
        const std::string last = prefsOf(*this).getString(keys::own::SonFirma);
        if (last.empty())
            return;
        for (FirmaSecButton* button : scene().findObjectsOfType<FirmaSecButton>())
            if (button->firmaadi == last) {
                button->FirmaSec();
                return;
            }
    }
};

} // namespace

void buildCompanySelection(engine::Scene& scene) {
    // The coach of the trip turns on its stand right of the list, wearing the company and tyre chosen.
    addCoachStage(scene, -6.5f);
    ScreenFrame frame = makeScreenFrame(scene, "Firma Seçimi", "Otobüsünün giyeceği firma", false);
    // Going back leaves the trip preparation: a held refreshment package is refunded.
    frame.manager.firmasecim = true;
    GameObject& body = frame.body;

    ui::Image& listPanel = makePanel(body, "FirmaListesi", {{0, 0.5f}, {320, 0}, {640, 760}});
    makeLabel(listPanel.gameObject(), "FirmalarBaslik", "Firmalar", {{0.5f, 1}, {0, -45}, {560, 60}}, 40,
              ui::TextAnchor::MiddleLeft, true, palette::kGold);
    GameObject& view =
        makeRect(listPanel.gameObject(), "FirmaKaydirma", {{0.5f, 0.5f}, {0, -40}, {600, 660}});
    auto& scroll = view.addComponent<ui::ScrollRect>();
    GameObject& content = scene.createObject(std::string(names::Content), &view);
    content.setLayer(view.layer());
    auto& contentRect = content.addComponent<ui::RectTransform>();
    contentRect.setAnchors({0, 1}, {1, 1});
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    scroll.content = engine::Ref<ui::RectTransform>(&contentRect);

    ui::Text& notice = makeLabel(listPanel.gameObject(), "KaplamaBulunamadi",
                                 "Bu otobüs için kaplama bulunamadı.\n\nFirma eklemek için ana menüdeki "
                                 "Skinler ekranından bir kaplama paketi indir; otobüsün firmaları burada "
                                 "listelenir.",
                                 {{0.5f, 0.5f}, {0, -20}, {560, 500}}, 34, ui::TextAnchor::MiddleCenter,
                                 false, palette::kMuted);
    notice.gameObject().setActive(false);

    // A frame round the stand, open in the middle.
    ui::Image& stage = makePanel(body, "Vitrin", {{1, 0.5f}, {-560, 90}, {1120, 580}}, glm::vec4(0));
    stage.raycastTarget = false;
    GameObject& stageObject = stage.gameObject();

    FirmaYonetim& manager = frame.canvas.addComponent<FirmaYonetim>();
    manager.firmaButonu = companyButtonTemplate();
    manager.ilkKonum = {0, kCompanyButtonSize.y / 2 + 6, 0};
    manager.bulunamadi = notice.gameObject().ref();
    for (std::size_t i = 0; i < kCoachModelCount; ++i)
        manager.coachField(i) = makeCoach(stageObject, coachModels()[i]).ref();
    manager.lastik = engine::Material::create();
    manager.lastikler = tyreDesigns();

    ui::Image& tyres = makePanel(body, "LastikSecimi", {{1, 0}, {-560, 80}, {1120, 160}}, palette::kPanel);
    makeLabel(tyres.gameObject(), "LastikBaslik", "Lastik", {{0, 0.5f}, {130, 0}, {200, 60}}, 40,
              ui::TextAnchor::MiddleLeft, true, palette::kGold);
    ui::Image& shown = makePanel(tyres.gameObject(), "LastikOnizleme", {{1, 0.5f}, {-90, 0}, {120, 120}},
                                 palette::kWhite, 0);
    shown.texture = manager.lastikler[FirmaYonetim::kVarsayilanLastik];
    engine::Ref<FirmaYonetim> managerRef(&manager);
    engine::Ref<ui::Image> shownRef(&shown);
    for (int i = 0; i < 3; ++i) {
        ui::Button& button = makeButton(
            tyres.gameObject(), "Lastik" + std::to_string(i + 1), "Desen " + std::to_string(i + 1),
            {{0.5f, 0.5f}, {-230.0f + 230.0f * static_cast<float>(i), 0}, {210, 120}}, palette::kSlate, 30);
        ui::Image& swatch =
            makePanel(button.gameObject(), "Desen", {{0, 0.5f}, {36, 0}, {50, 50}}, palette::kWhite, 0);
        swatch.texture = manager.lastikler[static_cast<std::size_t>(i)];
        swatch.raycastTarget = false;
        // The caption moves right of the swatch, clear of it.
        if (auto* caption = button.gameObject().findChild("Yazi")) {
            auto* rect = caption->getComponent<ui::RectTransform>();
            rect->anchoredPosition = {31, 0};
            rect->sizeDelta = {-70, 0};
        }
        auto& look = button.gameObject().addComponent<ChosenLook>();
        look.face = engine::Ref<ui::Image>(button.gameObject().getComponent<ui::Image>());
        look.chosen = [managerRef, i] {
            return managerRef && prefsOf(*managerRef).getInt(keys::Lastik) == i;
        };
        button.onClick.add("FirmaYonetim.LastikSecim(" + std::to_string(i) + ")", [managerRef, shownRef, i] {
            if (!managerRef)
                return;
            managerRef->LastikSecim(i);
            if (shownRef && managerRef->lastik)
                shownRef->texture = managerRef->lastik->mainTexture();
        });
    }

    frame.canvas.addComponent<RememberedCompany>();
    addBackButton(frame);
    addNextButton(frame);
    // Between the two buttons: why the way back stayed shut when the refund could not be saved.
    frame.manager.uyari =
        engine::Ref<ui::Text>(&makeLabel(frame.canvas, "GeriUyari", "", {{0.5f, 0}, {0, 90}, {1100, 110}}, 28,
                                         ui::TextAnchor::MiddleCenter, true, palette::kAmber));
}

} // namespace sefer::content
