// The garage (3): it keeps the way forward and back whole; its own tools sit in its body area.

#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/ui_kit.h"

namespace sefer::content {

namespace ui = engine::ui;

namespace {

void explain(ScreenFrame& frame, const std::string& text) {
    makeLabel(frame.body, "Aciklama", text, {{0.5f, 0.5f}, {0, 0}, {1500, 400}}, 42,
              ui::TextAnchor::MiddleCenter, false, palette::kWhite);
}

} // namespace

void buildGarage(engine::Scene& scene) {
    ScreenFrame frame = makeScreenFrame(scene, "Garaj", "Seferin otobüsünü seç");
    // Going back from the garage leaves the trip preparation too: a held refreshment package is refunded.
    frame.manager.firmasecim = true;
    explain(frame, "Otobüslerin burada. Sefere çıkacak otobüsü seç ya da yenisini satın al.");
    addBackButton(frame);
    addNextButton(frame);
}

} // namespace sefer::content
