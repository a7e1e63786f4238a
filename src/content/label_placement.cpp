/*
 * Places labels greedily around their markers. placeLabels() goes through the requests by
 * priority, asks candidate() for positions ring by ring, and keeps the first rectangle that lies
 * within the bounds and hits neither an obstacle nor a label already placed. A placed label is not
 * moved again, so an early choice can leave a later label without room.
 */
#include "content/label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace sefer::content {

using engine::ui::Rect;

namespace {

// Strict comparisons: rectangles that only share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

Rect grown(const Rect& r, float by) {
    return {r.min - glm::vec2(by), r.max + glm::vec2(by)};
}

/// The label's centre from the marker for one direction (unit steps in x and y) and one ring outwards.
glm::vec2 candidate(const LabelRequest& r, glm::vec2 direction, int ring, float gap) {
    // For a 100 by 20 label, radius 5 and gap 4, reach is 9 on ring 0 and 9 + 12 + 4 = 25 on ring
    // 1. To the right on ring 0 the centre lies 50 + 9 = 59 from the marker.
    const glm::vec2 half = r.size * 0.5f;
    const float reach = r.markerRadius + gap + static_cast<float>(ring) * (r.size.y * 0.6f + gap);
    // Straight beside the marker the label's middle faces it; at a corner the label's corner does.
    if (direction.x != 0 && std::abs(direction.y) < 1)
        return {direction.x * (half.x + reach),
                direction.y * r.size.y}; // beside, half a label higher or lower
    // On a diagonal both axes move by 0.72 of the reach, which leaves the label's near corner
    // about one reach from the marker's centre.
    const float diagonal = direction.x != 0 && direction.y != 0 ? 0.72f : 1.0f;
    return {direction.x * (half.x + reach * diagonal), direction.y * (half.y + reach * diagonal)};
}

} // namespace

Rect labelRect(const LabelRequest& request, const LabelPlace& place) {
    const glm::vec2 centre = request.marker + place.offset;
    return {centre - request.size * 0.5f, centre + request.size * 0.5f};
}

std::vector<LabelPlace> placeLabels(const std::vector<LabelRequest>& requests,
                                    const std::vector<Rect>& obstacles, Rect bounds, float gap) {
    // Right and left read best for a name; above and below next; the corners last.
    static constexpr std::array<glm::vec2, 8> kDirections = {{
        {1, 0},
        {-1, 0},
        {0, 1},
        {0, -1},
        {1, 1},
        {1, -1},
        {-1, 1},
        {-1, -1},
    }};
    constexpr int kRings = 4;

    // Sorts indices rather than requests, so each result can be stored at its request's own
    // position. The stable sort keeps requests of equal priority in the order given.
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return requests[a].priority > requests[b].priority;
    });

    std::vector<LabelPlace> places(requests.size());
    std::vector<Rect> taken;
    taken.reserve(requests.size());
    for (std::size_t index : order) {
        const LabelRequest& r = requests[index];
        // The break below leaves only the direction loop; the shown test then ends the rings.
        // After 4 rings of 8 directions without a free place, the label stays hidden.
        for (int ring = 0; ring < kRings && !places[index].shown; ++ring)
            for (const glm::vec2& direction : kDirections) {
                const LabelPlace place{true, candidate(r, direction, ring, gap)};
                const Rect rect = labelRect(r, place);
                if (!inside(rect, bounds))
                    continue;
                // Half the gap here and half around each taken label add up to the whole gap
                // between two labels; obstacles are not grown, so they get only half. The bounds
                // test uses the bare rectangle, so a label may touch the border.
                const Rect padded = grown(rect, gap * 0.5f);
                const auto hits = [&](const Rect& other) { return overlaps(padded, other); };
                if (std::any_of(taken.begin(), taken.end(), hits) ||
                    std::any_of(obstacles.begin(), obstacles.end(), hits))
                    continue;
                places[index] = place;
                taken.push_back(grown(rect, gap * 0.5f));
                break;
            }
    }
    return places;
}

} // namespace sefer::content
