// The city scene of one province, named by its plate code: the start or the destination of a trip.

#include "content/province_data.h"
#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/ui_kit.h"

namespace sefer::content {

namespace ui = engine::ui;

void buildCityScene(engine::Scene& scene, int plateCode) {
    const Province& province = provinces()[std::size_t(plateCode - 1)];
    ScreenFrame frame =
        makeScreenFrame(scene, std::string(province.name), "Plaka " + std::to_string(plateCode));
    makeLabel(frame.body, "SehirAdi", std::string(province.name) + " Otogarı",
              {{0.5f, 0.5f}, {0, 40}, {1500, 140}}, 90, ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    ui::Button& menu = makeButton(frame.canvas, "AnaMenuButonu", "Ana Menü", {{0, 0}, {220, 90}, {340, 104}},
                                  palette::kSlate);
    engine::Ref<ButtonManager> bm(&frame.manager);
    menu.onClick.add("ButtonManager.AnaMenu", [bm] {
        if (bm)
            bm->AnaMenu();
    });
}

} // namespace sefer::content
