#pragma once
// The surface of a coach model's body, worked out from its size and its look (state/coach_models.h): a
// stack of rounded rectangles seen from above, one per height, whose nose leans back up the windscreen,
// whose sides lean in along the windows and whose top rounds over into the roof; the sides open over the
// wheel arches. The body mesh is lofted through it, and the glass, lamps and trim are laid on it. Pure
// geometry, safe on any thread.

#include "state/coach_models.h"

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sefer::content {

/// One height of the body seen from above: a rectangle with rounded corners.
struct BodyLevel {
    float y = 0;
    float halfWidth = 0;
    float front = 0; ///< z of the nose
    float back = 0;  ///< z of the tail
    float frontCorner = 0;
    float backCorner = 0;
};

/// The stretches of a level's outline, round it from the middle of the nose towards the right side.
enum class Segment {
    FrontRight,       ///< along: 0 at the middle, 1 where the corner begins
    FrontRightCorner, ///< along: 0 facing ahead, 1 facing right
    Right,            ///< along is a z, kept to the straight side
    BackRightCorner,  ///< 0 facing right, 1 facing back
    Back,             ///< 0 at the right corner, 1 at the left
    BackLeftCorner,   ///< 0 facing back, 1 facing left
    Left,             ///< along is a z, kept to the straight side
    FrontLeftCorner,  ///< 0 facing left, 1 facing ahead
    FrontLeft,        ///< 0 where the corner ends, 1 at the middle
};

struct SurfacePoint {
    glm::vec3 position;
    glm::vec3 normal;
};

/// A place on the side of a coach: a span along it and a span up it.
struct SideRect {
    float z0 = 0, z1 = 0; ///< z0 < z1
    float y0 = 0, y1 = 0; ///< y0 < y1
};

class CoachShape {
public:
    explicit CoachShape(const CoachModel& model);

    const CoachModel& model() const { return m_model; }

    /// The height at share t of the body, from the sill (0) to the roof (1): the livery's up.
    float heightAt(float t) const;
    /// The share of the body's height at y.
    float shareAt(float y) const;
    float windscreenFoot() const { return m_windscreenFoot; }
    float windscreenTop() const;
    float windowBottom() const { return m_windowBottom; }
    float windowTop() const { return m_windowTop; }
    /// The line along the top of the luggage bays, over the wheel arches.
    float luggageLine() const;

    /// The body's height parameter: y itself up to where the roof begins to round, then the arc length
    /// round the roof's edge, up to lambdaTop() at the roof.
    float lambdaTop() const;
    BodyLevel level(float lambda) const;
    /// A point of a level's outline, and its outward direction seen from above.
    glm::vec3 outline(const BodyLevel& level, Segment segment, float along,
                      glm::vec2* planNormal = nullptr) const;
    /// A point of the body's surface and its normal, `offset` metres out from it.
    SurfacePoint surface(float lambda, Segment segment, float along, float offset = 0) const;
    /// A point round the nose: `s` metres along the outline from the middle of the front, to the right side
    /// (+x) when positive, past the corner onto the side when long enough.
    SurfacePoint front(float lambda, float s, float offset = 0) const;
    /// The same round the tail, `s` towards the right side when positive.
    SurfacePoint back(float lambda, float s, float offset = 0) const;
    /// A point on the straight part of a side at height y (below the roof's edge).
    SurfacePoint side(bool right, float z, float y, float offset = 0) const;

    /// z of each axle, the front one first.
    const std::vector<float>& axles() const { return m_axles; }
    float archRadius() const;
    /// The height of the wheel arch's edge at z: the sill where there is no arch.
    float archEdge(float z) const;
    /// z spans of the arches along the side, merged where two axles' arches meet, front first.
    std::vector<glm::vec2> archSpans() const;

    /// Where door d (1 … 3) shows on its side: 1 and 2 on the right, 3 on the left.
    SideRect door(int d) const;

private:
    float frontAt(float y) const;
    float backAt(float y) const;
    float halfWidthAt(float y) const;
    float roofStart() const;

    CoachModel m_model;
    float m_windscreenFoot;
    float m_windowBottom;
    float m_windowTop;
    std::vector<float> m_axles;
};

} // namespace sefer::content
