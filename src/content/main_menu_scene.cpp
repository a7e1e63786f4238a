// The main menu: money, the trip and garage buttons, terminals, liveries, the tutorial, settings and
// information, and the tutorial offer shown on the first run.

#include "content/bind_operation.h"
#include "content/menu_dialogs.h"
#include "content/scenes.h"
#include "content/settings_panel.h"
#include "content/ui_kit.h"
#include "menu/button_manager.h"
#include "platform/core/engine.h"
#include "state/scene_indices.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

// Parts of the menu are laid from back to front, so this must run before the coach and the
// controls are made.
void addRoadBand(GameObject& canvas) {
    // A road along the bottom of the screen with its centre line, under everything else.
    makePanel(canvas, "Yol", {{0.5f, 0}, {0, 75}, {4000, 150}}, palette::kAsphalt, 0);
    // Dashes 90 long every 165, which leaves gaps of 75. The 24 centres run from -1950 to 1845,
    // nearly the full 4000 of the band, so the line does not end early on a wide screen.
    for (int i = -6; i < 18; ++i)
        makePanel(canvas, "Serit", {{0.5f, 0}, {i * 165.0f - 960, 75}, {90, 12}}, palette::kMuted, 6);
}

// A coach drawn from rounded rectangles, parked on the road under the title.
void addCoach(GameObject& canvas) {
    // The height is chosen so the wheels touch the upper edge of the road at 150: centre 276, less
    // 78 down to the wheel centre, less the wheel radius 48. Changing one of these, or the road's
    // height, lifts the coach or sinks it. The parts are placed relative to this rectangle and
    // move with it.
    GameObject& coach = makeRect(canvas, "Otobus", {{0, 0}, {470, 276}, {620, 200}});
    makePanel(coach, "Govde", {{0.5f, 0.5f}, {0, 10}, {620, 170}}, palette::kWhite, 34);
    makePanel(coach, "Serit", {{0.5f, 0.5f}, {0, -30}, {620, 26}}, palette::kAmber, 0);
    // Five panes 64 wide, centred from 150 to 454 in steps of 76, between the door on the left and
    // the windscreen on the right.
    for (int i = 0; i < 5; ++i)
        makePanel(coach, "Cam", {{0, 0.5f}, {150 + i * 76.0f, 40}, {64, 56}}, palette::kDusk, 10);
    makePanel(coach, "OnCam", {{1, 0.5f}, {-40, 30}, {56, 90}}, palette::kDusk, 12);
    makePanel(coach, "Kapi", {{0, 0.5f}, {70, 10}, {56, 130}}, palette::kDusk, 10);
    makePanel(coach, "Far", {{1, 0.5f}, {-14, -40}, {20, 22}}, palette::kGold, 8);
    for (float x : {140.0f, 480.0f}) {
        // A corner radius of half the side turns the square into a circle: 48 of 96 here, 20 of 40
        // for the hub.
        makePanel(coach, "Teker", {{0, 0.5f}, {x, -78}, {96, 96}}, palette::kNight, 48);
        makePanel(coach, "Jant", {{0, 0.5f}, {x, -78}, {40, 40}}, palette::kMuted, 20);
    }
}

} // namespace

void buildMainMenu(engine::Scene& scene) {
    GameObject& canvas = makeCanvas(scene);
    makeBackdrop(canvas, "Arkaplan", palette::kNight);
    addRoadBand(canvas);
    addCoach(canvas);

    makeLabel(canvas, "Baslik", "SEFER", {{0, 1}, {470, -200}, {760, 190}}, 160, ui::TextAnchor::MiddleCenter,
              true, palette::kAmber);
    makeLabel(canvas, "AltBaslik", "Şehirlerarası Otobüs Firması", {{0, 1}, {470, -320}, {760, 60}}, 40,
              ui::TextAnchor::MiddleCenter, false, palette::kMuted);

    ui::Image& moneyCard =
        makePanel(canvas, "ParaKutusu", {{0, 1}, {470, -470}, {460, 120}}, palette::kPanel);
    ui::Text& money = makeLabel(moneyCard.gameObject(), "ParaYazi", "", {{0.5f, 0.5f}, {0, 0}, {400, 100}},
                                52, ui::TextAnchor::MiddleCenter, true, palette::kGold);

    GameObject& managerObject = scene.createObject("ButtonManager");
    // Created before the buttons, because their click actions are bound to this component.
    ButtonManager& manager = managerObject.addComponent<ButtonManager>();
    manager.IsMenu = true;
    manager.para = engine::Ref<ui::Text>(&money);
    engine::Ref<ButtonManager> bm(&manager);

    GameObject& column = makeRect(canvas, "Menu", {{1, 0.5f}, {-480, 10}, {640, 820}});
    // Returns the button so that the caller can attach its action. Rows lie 116 apart, 96 of
    // button and 20 of gap, starting at -56.
    auto menuButton = [&](const std::string& name, const std::string& caption, float y,
                          glm::vec4 color) -> ui::Button& {
        return makeButton(column, name, caption, {{0.5f, 1}, {0, y}, {600, 96}}, color, 42);
    };
    bindOperation(menuButton("SefereCik", "Sefere Çık", -56, palette::kAmber).onClick, manager,
                  &ButtonManager::SefereCik, "SefereCik");
    bindOperation(menuButton("Garaj", "Garaj", -172, palette::kTeal).onClick, manager,
                  &ButtonManager::OtobusYoneticisi, "OtobusYoneticisi");
    ui::Button& terminals = menuButton("Terminaller", "Terminaller", -288, palette::kTeal);
    ui::Button& skins = menuButton("Skinler", "Skinler", -404, palette::kSlate);
    // Goes straight to the engine without the manager. The target is scenes::SkinEkrani; the
    // number in the label does not choose it.
    skins.onClick.add("SceneManager.LoadScene(6)",
                      [&engine = scene.engine()] { engine.loadScene(scenes::SkinEkrani); });
    bindOperation(menuButton("NasilOynanir", "Nasıl Oynanır?", -520, palette::kSlate).onClick, manager,
                  &ButtonManager::Tutorial, "Tutorial");
    // Two half buttons share the last row: 296 wide at -152 and 152, they span the same 600 as the
    // rows above, with a gap of 8.
    ui::Button& settings =
        makeButton(column, "Ayarlar", "Ayarlar", {{0.5f, 1}, {-152, -636}, {296, 96}}, palette::kSlate, 38);
    ui::Button& info =
        makeButton(column, "Bilgi", "Bilgi", {{0.5f, 1}, {152, -636}, {296, 96}}, palette::kSlate, 38);
    bindOperation(settings.onClick, *bm, &ButtonManager::AyarlarAc, "AyarlarAc");
    bindOperation(info.onClick, *bm, &ButtonManager::BilgiAc, "BilgiAc");

    // The dialogs are made after the column so that they lie over it. Settings and info thus get
    // two click actions each, the manager's operation bound above and the opening of their panel
    // here.
    GameObject& terminalPanel = makeTerminalPanel(canvas);
    bindSetActive(terminals, terminalPanel, true);
    bindSetActive(settings, makeSettingsPanel(canvas), true);
    bindSetActive(info, makeInfoPanel(canvas), true);

    // The offer needs the manager for its buttons and the manager needs the offer, so the manager
    // comes first and is given the offer afterwards.
    GameObject& offer = makeTutorialOffer(canvas, bm);
    manager.tutorial = offer.ref();
}

} // namespace sefer::content
