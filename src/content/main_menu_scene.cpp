// The main menu: the company's coach turning in the showroom, the company's name and the money, the trip
// and garage buttons, terminals, liveries, the tutorial, settings, information and the way out, and the
// tutorial offer shown on the first run.

#include "content/bind_operation.h"
#include "content/coach_stage.h"
#include "content/menu_dialogs.h"
#include "content/scenes.h"
#include "content/settings_panel.h"
#include "content/ui_kit.h"
#include "menu/button_manager.h"
#include "platform/core/engine.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/menu_contract.h"
#include "state/scene_indices.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr glm::vec4 kGlass{0.075f, 0.118f, 0.204f, 0.82f}; ///< the panels over the showroom

/// The company the coach wears, for the header: the one chosen last, or an invitation to choose one.
class CompanyLabel : public engine::Behaviour {
public:
    engine::Ref<ui::Text> label;
    const char* typeName() const override { return "CompanyLabel"; }

protected:
    void update() override {
        if (!label)
            return;
        const std::string company = prefsOf(*this).getString(keys::SecilenFirma);
        label->text = company.empty() ? std::string("Firmanı seç, otobüsün giysin") : company;
    }
};

} // namespace

void buildMainMenu(engine::Scene& scene) {
    // The company's coach turns on its stand on the left; the header and the menu lie over the showroom.
    addCoachStage(scene, 7.0f);
    GameObject& canvas = makeCanvas(scene);
    makePanel(canvas, "BaslikCubugu", {{0.5f, 1}, {0, -80}, {4000, 160}}, kGlass, 0);
    makeLabel(canvas, "Baslik", "SEFER", {{0, 1}, {230, -80}, {380, 130}}, 104, ui::TextAnchor::MiddleLeft,
              true, palette::kAmber);
    ui::Text& company = makeLabel(canvas, "FirmaAdi", "", {{0, 1}, {900, -62}, {760, 60}}, 44,
                                  ui::TextAnchor::MiddleLeft, true, palette::kWhite);
    company.gameObject().addComponent<CompanyLabel>().label = engine::Ref<ui::Text>(&company);
    makeLabel(canvas, "AltBaslik", "Şehirlerarası Otobüs Firması", {{0, 1}, {900, -112}, {760, 40}}, 30,
              ui::TextAnchor::MiddleLeft, false, palette::kMuted);

    ui::Image& moneyCard =
        makePanel(canvas, "ParaKutusu", {{1, 1}, {-250, -80}, {420, 104}}, palette::kPanel, 24);
    ui::Text& money = makeLabel(moneyCard.gameObject(), "ParaYazi", "", {{0.5f, 0.5f}, {0, 0}, {380, 90}}, 50,
                                ui::TextAnchor::MiddleCenter, true, palette::kGold);

    GameObject& managerObject = scene.createObject("ButtonManager");
    ButtonManager& manager = managerObject.addComponent<ButtonManager>();
    manager.IsMenu = true;
    manager.para = engine::Ref<ui::Text>(&money);
    engine::Ref<ButtonManager> bm(&manager);

    makePanel(canvas, "MenuZemini", {{1, 0.5f}, {-480, -70}, {700, 860}}, kGlass, 32);
    GameObject& column = makeRect(canvas, "Menu", {{1, 0.5f}, {-480, -70}, {640, 820}});
    auto menuButton = [&](const std::string& name, const std::string& caption, float y,
                          glm::vec4 color) -> ui::Button& {
        return makeButton(column, name, caption, {{0.5f, 1}, {0, y}, {600, 96}}, color, 42);
    };
    ui::Button& trip = menuButton(menu_screen::SefereCik, "Sefere Çık", -56, palette::kAmber);
    bindOperation(trip.onClick, manager, &ButtonManager::SefereCik, "SefereCik");
    markMainAction(trip);
    ui::Button& garage = menuButton(menu_screen::Garaj, "Garaj", -168, palette::kTeal);
    bindOperation(garage.onClick, manager, &ButtonManager::OtobusYoneticisi, "OtobusYoneticisi");
    ui::Button& terminals = menuButton(menu_screen::Terminaller, "Terminaller", -280, palette::kTeal);
    ui::Button& skins = menuButton(menu_screen::Skinler, "Skinler", -392, palette::kSlate);
    skins.onClick.add("SceneManager.LoadScene(6)",
                      [&engine = scene.engine()] { engine.loadScene(scenes::SkinEkrani); });
    bindOperation(menuButton(menu_screen::NasilOynanir, "Nasıl Oynanır?", -504, palette::kSlate).onClick,
                  manager, &ButtonManager::Tutorial, "Tutorial");
    ui::Button& settings =
        makeButton(column, "Ayarlar", "Ayarlar", {{0.5f, 1}, {-152, -616}, {296, 96}}, palette::kSlate, 38);
    ui::Button& info =
        makeButton(column, "Bilgi", "Bilgi", {{0.5f, 1}, {152, -616}, {296, 96}}, palette::kSlate, 38);
    bindOperation(settings.onClick, *bm, &ButtonManager::AyarlarAc, "AyarlarAc");
    bindOperation(info.onClick, *bm, &ButtonManager::BilgiAc, "BilgiAc");
    // The desktop game closes its window from here; the phone's system closes its apps itself.
    ui::Button& quit =
        makeButton(column, "Cikis", "Çıkış", {{0.5f, 1}, {0, -736}, {600, 84}}, palette::kRed, 38);
    quit.onClick.add("Application.Quit", [&engine = scene.engine()] { engine.requestQuit(); });

    GameObject& terminalPanel = makeTerminalPanel(canvas);
    bindSetActive(terminals, terminalPanel, true);
    bindSetActive(settings, makeSettingsPanel(canvas), true);
    bindSetActive(info, makeInfoPanel(canvas), true);

    auto& contract = scene.system<MainMenuContract>();
    contract.garage = garage;
    contract.skins = skins;

    GameObject& offer = makeTutorialOffer(canvas, bm);
    manager.tutorial = offer.ref();
}

} // namespace sefer::content
