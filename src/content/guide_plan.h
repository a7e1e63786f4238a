#pragma once
// The route guide of a city: the way the coach should drive (the same city routes the autopilot drives,
// taken at the coach's centre), the goals along it — the toll booths and the exit out of the start city,
// the target bay in the destination — and the names of the places the coach passes through. Pure data
// drawn from the city's layout, so that the guide on the road, the distance on the dashboard and the
// title over the city read the one plan.

#include "content/city_layout.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sefer::content {

struct GuideGoal {
    enum class Kind { Toll, Exit, Bay };
    Kind kind = Kind::Toll;
    int number = 0;  ///< the bay's number as painted (1-based); 0 for the others
    float along = 0; ///< metres along the guide's path where the goal is reached
};

struct GuidePlan {
    std::vector<glm::vec2> points; ///< x, z on the ground, in driving order
    std::vector<float> along;      ///< metres along the path to each point
    std::vector<GuideGoal> goals;  ///< in the order they are met

    float length() const { return along.empty() ? 0 : along.back(); }
    /// Distance along the path of the point nearest `at`.
    float nearestAlong(glm::vec2 at) const;
    /// The first goal not yet passed at `travelled` metres along; null when none is left.
    const GuideGoal* nextGoal(float travelled) const;
    /// Metres left to `goal` for a coach at `at`, `travelled` along: along the path, and for the bay at
    /// least the straight distance to it, so that a coach beside the path's end is not told it is there.
    float remaining(const GuideGoal& goal, glm::vec2 at, float travelled) const;
};

/// Start city: from the start bay across the apron onto the outbound lane, through each toll booth to
/// the exit.
GuidePlan departureGuide(const CityLayout& layout);
/// Destination: from the arrival spot down the inbound lane and into the target bay (arrivalBay).
GuidePlan arrivalGuide(const CityLayout& layout);

/// A distance as the dashboard writes it: whole metres under 100 m, tens of metres under 1 km, and
/// kilometres with one decimal and a comma above ("1,2 km").
std::string formatGuideDistance(float metres);
/// The dashboard's line for a goal `metres` away: "Çıkış 1,2 km", "Gişe 300 m", "Peron 3 — 80 m".
std::string goalReadout(const GuideGoal& goal, float metres);

/// The names the title over the city shows as the coach moves.
struct PlaceNames {
    std::string city;  ///< this city's name
    std::string other; ///< the other city of the trip, where the country road leads
    bool start = true; ///< this is the start city (the road out ends at its exit)
};
/// The title for a coach at `at` (x, z): the terminal's name on its apron, the street through town, the
/// toll booths, the city's exit and the country road to the other city.
std::string placeTitle(const CityLayout& layout, const PlaceNames& names, glm::vec2 at);

} // namespace sefer::content
