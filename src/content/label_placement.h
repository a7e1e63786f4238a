#pragma once
// Places the names of the map's cities so that no two overlap and none covers a marker: each label
// tries the places around its marker (right, left, above, below, then the corners, then the same a
// little further out) and takes the first that is free; labels are placed in order of priority, and a
// label with no free place left is not shown. A plain function of rectangles, in the map's own units.

#include "platform/ui/rect.h"

#include <vector>

#include <glm/vec2.hpp>

namespace sefer::content {

struct LabelRequest {
    glm::vec2 marker{0.0f}; ///< the marker's centre
    float markerRadius = 0; ///< the label keeps clear of the marker by this and the gap
    glm::vec2 size{0.0f};   ///< the label's rectangle
    int priority = 0;       ///< higher is placed first
};

struct LabelPlace {
    bool shown = false;
    glm::vec2 offset{0.0f}; ///< the label's centre from its marker's centre
};

/// One place per request, in the requests' order. `obstacles` (the markers, the names of seas) are kept
/// free of every label; every label stays inside `bounds`. `gap` is the room kept between two labels and
/// between a label and its marker.
std::vector<LabelPlace> placeLabels(const std::vector<LabelRequest>& requests,
                                    const std::vector<engine::ui::Rect>& obstacles, engine::ui::Rect bounds,
                                    float gap);

/// The rectangle a label takes at `place`.
engine::ui::Rect labelRect(const LabelRequest& request, const LabelPlace& place);

} // namespace sefer::content
