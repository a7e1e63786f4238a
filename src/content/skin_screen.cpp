#include "content/skin_screen.h"

#include "content/screen_frame.h"
#include "content/ui_kit.h"

namespace sefer::content {

void buildSkinScreen(engine::Scene& scene) {
    ScreenFrame frame = makeScreenFrame(scene, "Skinler", "Kaplama paketi indir");
    engine::ui::Button& back =
        makeButton(frame.canvas, "GeriButonu", "Ana Menü", {{0, 0}, {220, 90}, {340, 104}}, palette::kSlate);
    engine::Ref<ButtonManager> bm(&frame.manager);
    back.onClick.add("ButtonManager.AnaMenu", [bm] {
        if (bm)
            bm->AnaMenu();
    });
}

} // namespace sefer::content
