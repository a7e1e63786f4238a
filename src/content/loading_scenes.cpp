// The start scene and the loading scene: a title, a progress bar and its line, driven by the two loading
// screens.

#include "content/scenes.h"
#include "content/starter_liveries.h"
#include "content/ui_kit.h"
#include "garage/mapper_yonetim.h"
#include "menu/load_scene.h"
#include "menu/loading_level.h"
#include "state/scene_indices.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

struct LoadingView {
    ui::Image& bar;
    ui::Text& line;
};

LoadingView makeLoadingView(engine::Scene& scene, const std::string& title, const std::string& tip) {
    GameObject& canvas = makeCanvas(scene);
    makeBackdrop(canvas, "Arkaplan", palette::kNight);
    makePanel(canvas, "Yol", {{0.5f, 0}, {0, 75}, {4000, 150}}, palette::kAsphalt, 0);
    makeLabel(canvas, "Baslik", title, {{0.5f, 0.5f}, {0, 220}, {1600, 170}}, 130,
              ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    ui::Image& bar = makeProgressBar(canvas, "YuklemeCubugu", {{0.5f, 0.5f}, {0, -10}, {1200, 44}});
    ui::Text& line = makeLabel(canvas, "YuklemeYazi", "", {{0.5f, 0.5f}, {0, -90}, {1400, 70}}, 40,
                               ui::TextAnchor::MiddleCenter, false, palette::kWhite);
    makeLabel(canvas, "Ipucu", tip, {{0.5f, 0}, {0, 300}, {1500, 80}}, 34, ui::TextAnchor::MiddleCenter,
              false, palette::kMuted);
    return {bar, line};
}

void wire(LoadingScreen& screen, const LoadingView& view, std::string before, std::string after) {
    screen.image = engine::Ref<ui::Image>(&view.bar);
    screen.yazi = engine::Ref<ui::Text>(&view.line);
    screen.lutfenBekleYazi = std::move(before);
    screen.yaziDevami = std::move(after);
}

} // namespace

void buildStartScene(engine::Scene& scene) {
    LoadingView view =
        makeLoadingView(scene, "SEFER", "İpucu: Terminalin olan her şehir bir sefer durağıdır.");
    auto& loader = scene.createObject("LoadingLevel").addComponent<LoadingLevel>();
    loader.scene = scenes::AnaMenu;
    wire(loader, view, "Lütfen bekleyiniz ", "oyun açılıyor...");
    // The livery library reads the skin folders while this scene starts and shows the progress; the
    // menu loads once it is done, and finds it filled. On the first start the starter companies are
    // written just before, so the library reads them too.
    addStarterLiveries(scene.createObject("BaslangicFirmalari"));
    loader.waitFor = addSkinLibrary(scene.createObject("SkinKutuphanesi")).loading();
}

void buildLoadingScene(engine::Scene& scene) {
    LoadingView view =
        makeLoadingView(scene, "Yükleniyor", "İpucu: Ön kapıyı açmadan önce motoru çalıştırmayı unutma.");
    auto& loader = scene.createObject("LoadScene").addComponent<LoadScene>();
    wire(loader, view, "Lütfen bekleyiniz ", "yol hazırlanıyor...");
}

} // namespace sefer::content
