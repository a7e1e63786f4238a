// Route selection (2): the map of Turkey with the cities that have a terminal, and the refreshment panel.

#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/ui_kit.h"

namespace sefer::content {

namespace ui = engine::ui;

void buildRouteSelection(engine::Scene& scene) {
    ScreenFrame frame = makeScreenFrame(scene, "Rota Seçimi", "Kalkış ve varış şehrini seç");
    makeLabel(frame.body, "Aciklama", "Haritada önce kalkış, sonra varış şehrine dokun.",
              {{0.5f, 0.5f}, {0, 0}, {1500, 400}}, 42);
    addBackButton(frame);
    addNextButton(frame);
}

} // namespace sefer::content
