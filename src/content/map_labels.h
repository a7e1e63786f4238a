#pragma once
// Keeps the map's city names apart: whenever the set of shown markers changes (the route screen shows
// only the cities with a terminal, the terminal map all of them) or a label becomes essential (a chosen
// end of the route), it measures each shown label's lines
// with the game's fonts and places them with placeLabels; a label with no free place is hidden. On the
// map's root; runs in late update, after the screen's own classes have shown and hidden their markers.

#include "content/label_placement.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sefer::content {

class MapLabels : public engine::Behaviour {
public:
    struct Entry {
        engine::Ref<engine::GameObject> marker; ///< placed in the map's frame; its label is its child
        engine::Ref<engine::GameObject> label;  ///< the label's rectangle, moved beside the marker
        std::vector<engine::Ref<engine::ui::Text>> lines; ///< stacked inside the label, top first
        float markerRadius = 0;
        int priority = 0;
        /// While it holds (the chosen start and destination), the label is placed before all others.
        std::function<bool()> essential;
    };

    std::vector<Entry> entries;
    std::vector<engine::ui::Rect> obstacles; ///< in the map's frame: the seas' and neighbours' names
    engine::ui::Rect bounds;                 ///< the map's rectangle in its own frame
    float gap = 4;

    const char* typeName() const override { return "MapLabels"; }

    /// Places the labels of the shown markers now.
    void place();

protected:
    void lateUpdate() override;

private:
    glm::vec2 measure(const engine::ui::Text& text) const;
    std::uint64_t shownSet() const;

    std::uint64_t m_placedFor = 0;
    bool m_placed = false;
};

} // namespace sefer::content
