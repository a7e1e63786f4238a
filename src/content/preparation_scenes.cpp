// Company selection (4): keeps the way forward and back whole; the screen's own tools sit in its body
// area.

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

void buildCompanySelection(engine::Scene& scene) {
    ScreenFrame frame = makeScreenFrame(scene, "Firma Seçimi", "Otobüsünün giyeceği firma");
    frame.manager.firmasecim = true;
    explain(frame, "Firmanı seç: otobüsün o firmanın renklerini giyer.");
    addBackButton(frame);
    addNextButton(frame);
}

} // namespace sefer::content
