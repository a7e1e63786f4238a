#include "content/guide_readout.h"

#include "content/coach_dashboard.h"
#include "content/ui_kit.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sefer::content {

namespace ui = engine::ui;

void GuideReadout::show(const std::string& text) {
    if (label && label->text != text)
        label->text = text;
    if (gameObject().activeSelf() == text.empty())
        gameObject().setActive(!text.empty());
}

GuideReadout& addGuideReadout(engine::GameObject& canvas) {
    ui::Image& plate =
        makePanel(canvas, "HedefPlakasi", dashboardPlace(DashboardPanel::Guide), palette::kPanel, 28);
    makeLabel(plate.gameObject(), "HedefBaslik", "Sıradaki hedef", {{0.5f, 1}, {0, -26}, {190, 30}}, 20,
              ui::TextAnchor::MiddleCenter, false, palette::kMuted);
    auto& readout = plate.gameObject().addComponent<GuideReadout>();
    // Two lines when the goal's name and its distance do not fit on one ("Peron 3 —" over "80 m").
    readout.label = engine::Ref<ui::Text>(&makeLabel(plate.gameObject(), "HedefMesafe", "",
                                                     {{0.5f, 0.5f}, {0, -14}, {184, 130}}, 34,
                                                     ui::TextAnchor::MiddleCenter, true, palette::kAmber));
    readout.label->bestFit = true;
    readout.label->minSize = 20;
    readout.label->maxSize = 36;
    plate.gameObject().setActive(false);
    return readout;
}

} // namespace sefer::content
