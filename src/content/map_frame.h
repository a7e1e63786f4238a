#pragma once
// Where the map of Turkey lies in its own rectangle: the outline's bounds with a margin of sea, a fixed
// size in canvas units, and province positions relative to the rectangle's centre. Shared by the route
// and terminal maps, so that both place every city the same way. A plain value.

#include <glm/vec2.hpp>

namespace sefer::content {

struct MapFrame {
    glm::vec2 min{0.0f}; ///< south-west corner in map coordinates (mapProjection)
    glm::vec2 max{0.0f}; ///< north-east corner
    float unitsPerDegree = 1;

    /// The map rectangle's size in canvas units.
    glm::vec2 size() const { return (max - min) * unitsPerDegree; }
    /// A point in canvas units from the rectangle's centre (x east, y north).
    glm::vec2 toLocal(float latitude, float longitude) const;
    /// The same point as a fraction of the rectangle (0, 0 south-west; 1, 1 north-east).
    glm::vec2 toUnit(float latitude, float longitude) const;
};

/// The frame of the whole country at the size both maps are built at.
MapFrame turkeyMapFrame();

} // namespace sefer::content
