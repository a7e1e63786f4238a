// Ticket sales (5): the price slider, the sale, and the start of the trip.

#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/ui_kit.h"

namespace sefer::content {

namespace ui = engine::ui;

void buildTicketSales(engine::Scene& scene) {
    ScreenFrame frame = makeScreenFrame(scene, "Bilet Satışı", "Fiyatı belirle, biletleri sat");
    makeLabel(frame.body, "Aciklama", "Bilet fiyatını belirle ve biletleri sat; sonra sefere başla.",
              {{0.5f, 0.5f}, {0, 0}, {1500, 400}}, 42);
    addBackButton(frame);
    ui::Button& start = makeButton(frame.canvas, "SeferBaslaButonu", "Sefere Başla",
                                   {{1, 0}, {-240, 90}, {380, 104}}, palette::kAmber);
    engine::Ref<ButtonManager> bm(&frame.manager);
    start.onClick.add("ButtonManager.SeferBasla", [bm] {
        if (bm)
            bm->SeferBasla();
    });
}

} // namespace sefer::content
