#pragma once
// The dashboard's readout for the route guide: the next goal and the distance to it ("Çıkış 1,2 km"), on
// a panel of its own beside the gauges. The coach's screen makes it empty and hidden; the city's route guide
// finds it on the coach and writes it.

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
} // namespace engine

namespace sefer::content {

class GuideReadout : public engine::Component {
public:
    engine::Ref<engine::ui::Text> label;

    const char* typeName() const override { return "GuideReadout"; }
    /// Shows `text` on the plate; an empty text hides the plate.
    void show(const std::string& text);
};

/// The panel in the guide's place of the coach's screen `canvas`.
GuideReadout& addGuideReadout(engine::GameObject& canvas);

} // namespace sefer::content
