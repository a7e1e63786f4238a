#pragma once
// What the map of Turkey draws besides the cities: the country's coast and borders as closed rings
// (Thrace, Anatolia, Gökçeada), the neighbouring lands around it, and the names of the seas and the
// neighbours. Points are (latitude, longitude) in degrees, typed in from atlas coordinates at about
// 0.05° accuracy: enough for a map drawn at screen size.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace sefer::content {

/// A closed ring of (latitude, longitude) points; the last point joins the first.
using GeoRing = std::vector<glm::vec2>;

/// Turkey's land: Thrace, Anatolia and Gökçeada, each clockwise.
const std::vector<GeoRing>& turkeyLand();
/// The lands beyond the border and across the seas, as far as the map shows them: each ring reaches
/// under Turkey's land, which is drawn over it, so only the border itself needs to be right.
const std::vector<GeoRing>& neighbourLands();

/// A name written on the map in the sea or on a neighbour's land.
struct MapPlaceName {
    std::string_view name;
    float latitude;
    float longitude;
    bool sea; ///< a sea's name (written in italics), else a country's
};
const std::vector<MapPlaceName>& mapPlaceNames();

} // namespace sefer::content
