/*
 * Computes points and outward normals on the outer skin of a coach body from the measures in its
 * CoachModel, with x to the right, y up and z forward from the middle of its length. A position up
 * the body is `lambda`: plain height as far as the roof's edge, then distance along the roof's
 * curve. level() turns it into a horizontal section, outline() finds a point on that section's
 * rim, and surface() adds the normal. front(), back() and side() translate distances on the body
 * into a segment for surface(). The arch and door methods give the openings that the sides must
 * leave.
 */
#include "content/coach_shape.h"

#include "content/coach_templates.h"
#include "content/livery_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace sefer::content {

namespace {

constexpr float kBumperHeight = 0.3f; ///< the nose stands upright this far over the sill
constexpr float kTumblehome = 0.05f;  ///< metres the sides lean in from the windows' foot to the roof
constexpr float kTailLean = 0.1f;     ///< metres the top of the tail leans forward
constexpr float kArchRadius = 0.66f;
// Half the distance, in metres, between the two levels that surface() compares: 2 mm in all.
constexpr float kDerivativeStep = 1e-3f;
/// The straight side must reach this far past a door's edge for the door to stand on it.
constexpr float kDoorMargin = 0.04f;

// Eases from 0 to 1 with no slope at either end, so what it blends in starts and stops without a
// crease; 0.25 gives 0.156.
float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

} // namespace

// heightAt() reads m_model, so the model has to be set before these lines run.
CoachShape::CoachShape(const CoachModel& model) : m_model(model) {
    m_windscreenFoot = heightAt(model.look.windscreenFoot);
    m_windowBottom = heightAt(livery::kGlassBottom);
    m_windowTop = heightAt(model.look.windowTop);
    // Wheels at the same z become one axle. Each is compared only with the last one kept, so an
    // axle's wheels must follow one another in the list to be merged.
    for (const glm::vec3& w : wheelCentres(model))
        if (m_axles.empty() || std::abs(m_axles.back() - w.z) > 1e-4f)
            m_axles.push_back(w.z);
}

// Maps a share of the body's height to metres: 0 is the sill at kCoachClearance, 1 the top of the
// roof. shareAt() is the inverse.
float CoachShape::heightAt(float t) const {
    return kCoachClearance + t * (m_model.height - kCoachClearance);
}

float CoachShape::shareAt(float y) const {
    return (y - kCoachClearance) / (m_model.height - kCoachClearance);
}

float CoachShape::roofStart() const {
    return m_model.height - m_model.look.roofRadius;
}

float CoachShape::windscreenTop() const {
    const float top = roofStart() - 0.04f;
    // Under a peaked roof the glass stops where the peak begins to reach out.
    return m_model.look.visor > 0 ? top - 0.3f : top;
}

// Lies 6 cm above the highest point of the wheel arches as archEdge() gives it.
float CoachShape::luggageLine() const {
    return kCoachWheelRadius + kArchRadius + 0.06f;
}

// The roof's edge is a quarter circle, so its length is radius × π/2: a 0.4 m radius adds 0.63 m
// of lambda for 0.4 m of height.
float CoachShape::lambdaTop() const {
    return roofStart() + m_model.look.roofRadius * glm::half_pi<float>();
}

// Three stretches that meet without a step: upright up to the bumper's top, a straight slope back
// by noseSetback to the windscreen's foot, then a curve that has gone back a further
// windscreenRake at full height.
float CoachShape::frontAt(float y) const {
    const CoachLook& look = m_model.look;
    const float nose = m_model.length / 2;
    const float bumper = kCoachClearance + kBumperHeight;
    float z = nose;
    if (y > bumper && y <= m_windscreenFoot)
        z = nose - look.noseSetback * (y - bumper) / (m_windscreenFoot - bumper);
    else if (y > m_windscreenFoot) {
        const float s = (y - m_windscreenFoot) / (m_model.height - m_windscreenFoot);
        z = nose - look.noseSetback - look.windscreenRake * std::pow(s, look.rakeCurve);
    }
    // The visor pushes the front out again between the top of the glass and the roof's start, 0.34
    // m higher; halfway up, half of it is added.
    if (look.visor > 0) {
        const float begin = windscreenTop();
        z += look.visor * smooth((y - begin) / (roofStart() - begin));
    }
    return z;
}

// Upright below the windows, then leaning in with the square of the height: halfway from there to
// the roof the tail has moved 2.5 cm of its 10 cm.
float CoachShape::backAt(float y) const {
    const float s = std::max(0.0f, (y - m_windowBottom) / (m_model.height - m_windowBottom));
    return -m_model.length / 2 + kTailLean * s * s;
}

float CoachShape::halfWidthAt(float y) const {
    const float s = std::max(0.0f, (y - m_windowBottom) / (m_model.height - m_windowBottom));
    return m_model.width / 2 - kTumblehome * s;
}

BodyLevel CoachShape::level(float lambda) const {
    const float radius = m_model.look.roofRadius;
    lambda = std::clamp(lambda, kCoachClearance, lambdaTop());
    float y = lambda;
    float inset = 0;
    // Follows the quarter circle: y rises with the sine while all four sides draw in by the same
    // inset, which reaches the full radius at the top. With a zero radius the clamp above keeps
    // lambda out of this branch, so the division by radius is never reached.
    if (lambda > roofStart()) {
        const float angle = (lambda - roofStart()) / radius;
        y = roofStart() + radius * std::sin(angle);
        inset = radius * (1 - std::cos(angle));
    }
    BodyLevel l;
    l.y = y;
    l.halfWidth = halfWidthAt(y) - inset;
    l.front = frontAt(y) - inset;
    l.back = backAt(y) + inset;
    // The corners tighten as the roof draws in, but not below 6 cm, which keeps an arc in each
    // corner segment.
    l.frontCorner = std::max(m_model.look.cornerRadius - inset, 0.06f);
    l.backCorner = std::max(m_model.look.cornerRadius * 0.8f - inset, 0.06f);
    return l;
}

// The segments go round from the middle of the nose by the right side, the tail and the left side.
// On the ends and corners `along` is a share from 0 to 1 in that direction; on Right and Left it
// is a z in metres, clamped to the straight part between the corners.
glm::vec3 CoachShape::outline(const BodyLevel& l, Segment segment, float along, glm::vec2* planNormal) const {
    const float pi2 = glm::half_pi<float>();
    const float frontRun = l.halfWidth - l.frontCorner;
    const float backRun = l.halfWidth - l.backCorner;
    glm::vec2 p(0);
    glm::vec2 n(0);
    auto corner = [&](glm::vec2 centre, float radius, float angle) {
        n = {std::cos(angle), std::sin(angle)};
        p = centre + radius * n;
    };
    switch (segment) {
    case Segment::FrontRight:
        p = {along * frontRun, l.front};
        n = {0, 1};
        break;
    case Segment::FrontRightCorner:
        corner({frontRun, l.front - l.frontCorner}, l.frontCorner, pi2 * (1 - along));
        break;
    case Segment::Right:
        p = {l.halfWidth, std::clamp(along, l.back + l.backCorner, l.front - l.frontCorner)};
        n = {1, 0};
        break;
    case Segment::BackRightCorner:
        corner({backRun, l.back + l.backCorner}, l.backCorner, -pi2 * along);
        break;
    case Segment::Back:
        p = {backRun * (1 - 2 * along), l.back};
        n = {0, -1};
        break;
    case Segment::BackLeftCorner:
        corner({-backRun, l.back + l.backCorner}, l.backCorner, -pi2 * (1 + along));
        break;
    case Segment::Left:
        p = {-l.halfWidth, std::clamp(along, l.back + l.backCorner, l.front - l.frontCorner)};
        n = {-1, 0};
        break;
    case Segment::FrontLeftCorner:
        corner({-frontRun, l.front - l.frontCorner}, l.frontCorner, pi2 * (2 - along));
        break;
    case Segment::FrontLeft:
        p = {-frontRun * (1 - along), l.front};
        n = {0, 1};
        break;
    }
    if (planNormal)
        *planNormal = n;
    // The plan's second coordinate is the body's z.
    return {p.x, l.y, p.y};
}

SurfacePoint CoachShape::surface(float lambda, Segment segment, float along, float offset) const {
    glm::vec2 n;
    const glm::vec3 p = outline(level(lambda), segment, along, &n);
    // The samples stop at the ends of lambda's range, so at the sill and the top of the roof the
    // difference is one-sided.
    const float below = std::max(kCoachClearance, lambda - kDerivativeStep);
    const float above = std::min(lambdaTop(), lambda + kDerivativeStep);
    const glm::vec3 a = outline(level(below), segment, along);
    const glm::vec3 b = outline(level(above), segment, along);
    // Outward across the level and up it: the normal leans up as the outline draws in with height.
    const float outward = glm::dot(glm::vec2(b.x - a.x, b.z - a.z), n);
    const float rise = b.y - a.y;
    glm::vec3 normal(n.x * rise, -outward, n.y * rise);
    // A lambda well outside the body puts both samples on one level and leaves no difference to
    // normalise; the level's own horizontal normal stands in.
    normal = glm::dot(normal, normal) > 1e-12f ? glm::normalize(normal) : glm::vec3(n.x, 0, n.y);
    return {p + normal * offset, normal};
}

// `s` is the distance in metres round the level from the centre line, positive to the right, and
// may run past the corner onto the side. With a half width of 1.25 and a corner of 0.25, the flat
// run is 1.0 and the arc 0.39: s = 1.2 falls about halfway round the corner.
SurfacePoint CoachShape::front(float lambda, float s, float offset) const {
    const BodyLevel l = level(lambda);
    const float run = l.halfWidth - l.frontCorner;
    const float arc = l.frontCorner * glm::half_pi<float>();
    const bool right = s >= 0;
    const float d = std::abs(s);
    if (d <= run)
        return right ? surface(lambda, Segment::FrontRight, d / run, offset)
                     : surface(lambda, Segment::FrontLeft, 1 - d / run, offset);
    if (d <= run + arc) {
        const float t = (d - run) / arc;
        return right ? surface(lambda, Segment::FrontRightCorner, t, offset)
                     : surface(lambda, Segment::FrontLeftCorner, 1 - t, offset);
    }
    const float z = l.front - l.frontCorner - (d - run - arc);
    return surface(lambda, right ? Segment::Right : Segment::Left, z, offset);
}

SurfacePoint CoachShape::back(float lambda, float s, float offset) const {
    const BodyLevel l = level(lambda);
    const float run = l.halfWidth - l.backCorner;
    const float arc = l.backCorner * glm::half_pi<float>();
    const bool right = s >= 0;
    const float d = std::abs(s);
    if (d <= run)
        return surface(lambda, Segment::Back, (1 - s / run) / 2, offset);
    if (d <= run + arc) {
        const float t = (d - run) / arc;
        return right ? surface(lambda, Segment::BackRightCorner, 1 - t, offset)
                     : surface(lambda, Segment::BackLeftCorner, t, offset);
    }
    const float z = l.back + l.backCorner + (d - run - arc);
    return surface(lambda, right ? Segment::Right : Segment::Left, z, offset);
}

// Passes y on as lambda, so it is a true height only up to roofStart().
SurfacePoint CoachShape::side(bool right, float z, float y, float offset) const {
    return surface(y, right ? Segment::Right : Segment::Left, z, offset);
}

float CoachShape::archRadius() const {
    return kArchRadius;
}

// The lowest point of the side at z: the arch's circle round the wheel's centre, or the sill away
// from the wheels. At 0.4 m from an axle the edge is 0.53 m above the wheel's centre.
float CoachShape::archEdge(float z) const {
    float edge = kCoachClearance;
    for (const float axle : m_axles) {
        const float dz = std::abs(z - axle);
        if (dz <= kArchRadius)
            edge = std::max(edge, kCoachWheelRadius + std::sqrt(kArchRadius * kArchRadius - dz * dz));
    }
    return edge;
}

std::vector<glm::vec2> CoachShape::archSpans() const {
    std::vector<glm::vec2> spans;
    for (const float axle : m_axles) {
        const glm::vec2 span{axle - kArchRadius, axle + kArchRadius};
        // A span is {rear end, front end}. Arches that overlap or leave 5 cm or less between them
        // become one, which needs the axles listed front to back: axles at -3.0 and -4.3 give
        // {-4.96, -2.34}.
        if (!spans.empty() && spans.back().x <= span.y + 0.05f)
            spans.back().x = std::min(spans.back().x, span.x);
        else
            spans.push_back(span);
    }
    std::sort(spans.begin(), spans.end(), [](glm::vec2 a, glm::vec2 b) { return a.y > b.y; });
    return spans;
}

SideRect CoachShape::door(int d) const {
    const float nose = m_model.length / 2;
    const float sill = kCoachClearance;
    // The highest a door may reach where the nose, leaning back, still leaves the straight side ahead of it.
    auto topFor = [this](float frontEdge, float top) {
        // The front retreats with height, so the top is lowered in 2 cm steps until the straight
        // side reaches far enough ahead of the door; failing that, the door ends at the windows'
        // foot.
        for (float y = top; y > m_windowBottom; y -= 0.02f) {
            const BodyLevel l = level(y);
            if (l.front - l.frontCorner - kDoorMargin >= frontEdge)
                return y;
        }
        return m_windowBottom;
    };
    switch (d) {
    case 1: // the front door, set back from its hinge so that its top clears the windscreen's lean
        return {nose - 1.75f, nose - 0.8f, sill + 0.1f, topFor(nose - 0.8f, m_windowTop + 0.04f)};
    case 2: {
        // Centres the door 0.1 m plus the wheelbase behind the nose, on the side's straight part,
        // so its top needs no check against the lean.
        const float z = nose - 2.5f - m_model.wheelbase + 2.4f;
        return {z - 0.5f, z + 0.5f, sill + 0.1f, m_windowTop + 0.04f};
    }
    default:
        return {nose - 1.575f, nose - 0.825f, sill + 0.55f, topFor(nose - 0.825f, m_windowTop - 0.06f)};
    }
}

} // namespace sefer::content
