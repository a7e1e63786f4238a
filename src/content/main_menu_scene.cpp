// The main menu: money, the trip and garage buttons, terminals, liveries, the tutorial, settings and
// information, and the tutorial offer shown on the first run.

#include "content/menu_dialogs.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "menu/button_manager.h"
#include "platform/core/engine.h"
#include "state/scene_indices.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

void addRoadBand(GameObject& canvas) {
    // A road along the bottom of the screen with its centre line, under everything else.
    makePanel(canvas, "Yol", {{0.5f, 0}, {0, 110}, {1920, 220}}, palette::kAsphalt, 0);
    for (int i = 0; i < 12; ++i)
        makePanel(canvas, "Serit", {{0, 0}, {80 + i * 165.0f, 110}, {90, 12}}, palette::kMuted, 6);
}

} // namespace

void buildMainMenu(engine::Scene& scene) {
    GameObject& canvas = makeCanvas(scene);
    makeBackdrop(canvas, "Arkaplan", palette::kNight);
    addRoadBand(canvas);

    makeLabel(canvas, "Baslik", "SEFER", {{0, 1}, {420, -120}, {700, 150}}, 120, ui::TextAnchor::MiddleLeft,
              true, palette::kAmber);
    makeLabel(canvas, "AltBaslik", "Şehirlerarası Otobüs Firması", {{0, 1}, {420, -215}, {700, 60}}, 40,
              ui::TextAnchor::MiddleLeft, false, palette::kMuted);

    ui::Image& moneyCard =
        makePanel(canvas, "ParaKutusu", {{1, 1}, {-270, -100}, {440, 110}}, palette::kPanel);
    ui::Text& money = makeLabel(moneyCard.gameObject(), "ParaYazi", "", {{0.5f, 0.5f}, {0, 0}, {400, 100}},
                                52, ui::TextAnchor::MiddleCenter, true, palette::kGold);

    GameObject& managerObject = scene.createObject("ButtonManager");
    ButtonManager& manager = managerObject.addComponent<ButtonManager>();
    manager.IsMenu = true;
    manager.para = engine::Ref<ui::Text>(&money);
    engine::Ref<ButtonManager> bm(&manager);

    GameObject& column = makeRect(canvas, "Menu", {{0.5f, 0.5f}, {0, 20}, {640, 820}});
    auto menuButton = [&](const std::string& name, const std::string& caption, float y,
                          glm::vec4 color) -> ui::Button& {
        return makeButton(column, name, caption, {{0.5f, 1}, {0, y}, {600, 104}}, color, 44);
    };
    menuButton("SefereCik", "Sefere Çık", -60, palette::kAmber).onClick.add("ButtonManager.SefereCik", [bm] {
        if (bm)
            bm->SefereCik();
    });
    menuButton("Garaj", "Garaj", -184, palette::kTeal).onClick.add("ButtonManager.OtobusYoneticisi", [bm] {
        if (bm)
            bm->OtobusYoneticisi();
    });
    ui::Button& terminals = menuButton("Terminaller", "Terminaller", -308, palette::kTeal);
    ui::Button& skins = menuButton("Skinler", "Skinler", -432, palette::kSlate);
    skins.onClick.add("SceneManager.LoadScene(6)",
                      [&engine = scene.engine()] { engine.loadScene(scenes::SkinEkrani); });
    menuButton("NasilOynanir", "Nasıl Oynanır?", -556, palette::kSlate)
        .onClick.add("ButtonManager.Tutorial", [bm] {
            if (bm)
                bm->Tutorial();
        });
    ui::Button& settings =
        makeButton(column, "Ayarlar", "Ayarlar", {{0.5f, 1}, {-152, -680}, {296, 96}}, palette::kSlate, 38);
    ui::Button& info =
        makeButton(column, "Bilgi", "Bilgi", {{0.5f, 1}, {152, -680}, {296, 96}}, palette::kSlate, 38);
    settings.onClick.add("ButtonManager.AyarlarAc", [bm] {
        if (bm)
            bm->AyarlarAc();
    });
    info.onClick.add("ButtonManager.BilgiAc", [bm] {
        if (bm)
            bm->BilgiAc();
    });

    GameObject& terminalPanel = makeTerminalPanel(canvas);
    bindSetActive(terminals, terminalPanel, true);
    bindSetActive(settings, makeSettingsPanel(canvas), true);
    bindSetActive(info, makeInfoPanel(canvas), true);

    GameObject& offer = makeTutorialOffer(canvas, bm);
    manager.tutorial = offer.ref();
}

} // namespace sefer::content
