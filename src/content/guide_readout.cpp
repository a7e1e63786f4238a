/*
 * Builds the dashboard plate for the next goal and keeps its text and visibility in step. The
 * readout component sits on the plate itself, so show() hides the caption and the distance
 * together by switching off its own object.
 */
#include "content/guide_readout.h"

#include "content/coach_dashboard.h"
#include "content/ui_kit.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sefer::content {

namespace ui = engine::ui;

void GuideReadout::show(const std::string& text) {
    // Writes only when the text differs, and does nothing while no label is set.
    if (label && label->text != text)
        label->text = text;
    // The two are equal just when the state is wrong: active with no text, or inactive with some.
    if (gameObject().activeSelf() == text.empty())
        gameObject().setActive(!text.empty());
}

GuideReadout& addGuideReadout(engine::GameObject& canvas) {
    ui::Image& plate =
        makePanel(canvas, "HedefPlakasi", dashboardPlace(DashboardPanel::Guide), palette::kPanel, 28);
    makeLabel(plate.gameObject(), "HedefBaslik", "Sıradaki hedef", {{0.5f, 1}, {0, -26}, {190, 30}}, 20,
              ui::TextAnchor::MiddleCenter, false, palette::kMuted);
    auto& readout = plate.gameObject().addComponent<GuideReadout>();
    readout.label = engine::Ref<ui::Text>(&makeLabel(plate.gameObject(), "HedefMesafe", "",
                                                     {{0.5f, 0.5f}, {0, -12}, {188, 70}}, 34,
                                                     ui::TextAnchor::MiddleCenter, true, palette::kAmber));
    // One line, as large as fits the panel's width: "Peron 3 — 80 m" is the longest.
    readout.label->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    readout.label->bestFit = true;
    readout.label->minSize = 16;
    readout.label->maxSize = 36;
    // Starts hidden, matching the empty label, until show() gets a text.
    plate.gameObject().setActive(false);
    return readout;
}

} // namespace sefer::content
