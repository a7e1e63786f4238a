/*
 * Puts one coach on a flat floor in a game session and turns its motion into handling figures. The
 * constructor builds the scene, collects the body and the wheels, starts the coach and lets it
 * settle. From then on the manoeuvres move it through step(), which sets the inputs, passes on a
 * change of brake and runs the engine for one fixed step. The measuring code reads the pose, speed
 * and wheels after a step, not during it. Nothing is put back to the origin between manoeuvres, so
 * each starts from the place, heading and gear the last one left.
 */
#include "support/handling_rig.h"

#include "bus/movement.h"
#include "bus/vehicle_controller.h"
#include "content/player_coach.h"
#include "content/test_drive_coach.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "state/coach_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace sefer::test {

namespace {

// Metres per second in one km/h: 90 * kKmh is 25 m/s, and dividing by it goes back.
constexpr float kKmh = 1 / 3.6f;
/// Below this the coach counts as standing.
constexpr float kStanding = 0.05f;

/// The circle through the points in the least-squares sense (Kåsa's fit), on the ground plane.
glm::vec2 circleCentre(const std::vector<glm::vec2>& points) {
    // Solve for (a, b, c) in x² + z² + a x + b z + c = 0 by the normal equations.
    double m[3][4] = {};
    // Each point adds its share to the normal equations; p.y holds the world's z. The sums are
    // doubles because squared coordinates grow large far from the origin and a float would lose
    // the digits that fix the centre.
    for (const glm::vec2 p : points) {
        const double row[3] = {p.x, p.y, 1};
        const double rhs = -(double(p.x) * p.x + double(p.y) * p.y);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m[i][j] += row[i] * row[j];
            m[i][3] += row[i] * rhs;
        }
    }
    // Gauss-Jordan elimination: each column is cleared above and below its pivot, so no back
    // substitution is needed. The largest remaining entry becomes the pivot to limit rounding
    // errors.
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::abs(m[r][col]) > std::abs(m[pivot][col]))
                pivot = r;
        std::swap(m[col], m[pivot]);
        for (int r = 0; r < 3; ++r) {
            // A zero pivot, as when all points coincide, would divide by zero, so its column is
            // left as it is.
            if (r == col || m[col][col] == 0)
                continue;
            const double k = m[r][col] / m[col][col];
            for (int c = col; c < 4; ++c)
                m[r][c] -= k * m[col][c];
        }
    }
    // Completing the square puts the centre at (-a/2, -b/2); c matters only for the radius. A
    // circle of radius 1 round (3, 0) is x² + z² - 6x + 8 = 0, so a = -6 and the centre's x is 3.
    const double a = m[0][0] != 0 ? m[0][3] / m[0][0] : 0;
    const double b = m[1][1] != 0 ? m[1][3] / m[1][1] : 0;
    return {float(-a / 2), float(-b / 2)};
}

} // namespace

// The model is kept by reference, because fullLockCircle() reads its size later, so it must
// outlive the rig.
HandlingRig::HandlingRig(const CoachModel& model, RigCoach coach) : m_model(model), m_kind(coach) {
    // Not the start city: no boarding timer sends the scene back to the menu during a long drive.
    m_s.driver().setPref("Baslangic", "34");
    engine::Scene& scene = m_s.engine().activeScene();
    engine::GameObject& floor = scene.createObject("Zemin");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>(glm::vec3(12000, 1, 12000));

    // Only one of m_trip and m_drive is filled in; the other stays null, and the controls below
    // pick their coach by testing m_trip.
    if (coach == RigCoach::Trip) {
        m_root = &scene.instantiate(content::playerCoachTemplate(model, content::coachSounds()), glm::vec3(0),
                                    glm::quat(1, 0, 0, 0));
        m_trip = m_root->getComponent<VehicleController>();
    } else {
        m_drive = &content::buildTestDriveCoach(scene, model, content::coachSounds());
        m_root = &m_drive->gameObject();
    }
    m_body = m_root->getComponent<engine::Rigidbody>();
    // The order of the children becomes the wheel index, which braked() relies on to tell braked
    // wheels from free ones.
    for (const auto& w : m_root->findChild(std::string(content::coach_parts::kWheels))->children())
        m_wheels.push_back(w->getComponent<engine::WheelCollider>());
    // One step runs before the motor is switched on, so that the new coach has had a frame in the
    // scene first.
    m_s.engine().step(kFixedStep);
    if (m_trip)
        m_trip->MotorAcKapa();
    else
        m_drive->MotorBaslat();
    // Settle on the springs.
    for (int i = 0; i < 100; ++i)
        step(0, 0, false);
}

HandlingRig::~HandlingRig() = default;

// Passes on only changes of the pedal, so a brake held over many steps reaches the coach as one
// press and one release.
void HandlingRig::setBrake(bool held) {
    if (held == m_braking)
        return;
    m_braking = held;
    if (m_trip)
        m_trip->FrenYap(held);
    else
        m_drive->FrenYap(held ? 1 : 0);
}

// Vites() is called the same way for both directions and is told neither, so m_reverse has to
// remember the gear. Without the early return a repeated request would work the gear control
// again.
void HandlingRig::setReverse(bool reverse) {
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    if (m_trip)
        m_trip->Vites();
    else
        // The yard's gear control reads the gear from its picture, which only the yard's screen has.
        m_drive->vites = reverse ? -1 : 1;
}

void HandlingRig::step(float steer, float drive, bool brake) {
    m_s.driver().setAxis(engine::axes::Horizontal, steer);
    m_s.driver().setAxis(engine::axes::Vertical, drive);
    setBrake(brake);
    m_s.engine().step(kFixedStep);
}

// Negative when the coach rolls backwards, and blind to sideways sliding; speed() counts movement
// in every direction.
float HandlingRig::forwardSpeed() const {
    return glm::dot(m_body->velocity(), m_root->transform().forward());
}

float HandlingRig::speed() const {
    return glm::length(m_body->velocity());
}

bool HandlingRig::braked(std::size_t wheel) const {
    return m_kind == RigCoach::Trip ? wheel >= 2 : wheel < 4;
}

// Returns 0 at once when the coach is already fast enough, and never slows it down. A result that
// reaches `limit` can mean the speed was not reached.
float HandlingRig::accelerateTo(float kmh, float limit) {
    float t = 0;
    while (forwardSpeed() < kmh * kKmh && t < limit) {
        step(0, 1, false);
        t += kFixedStep;
    }
    return t;
}

void HandlingRig::cruise(float kmh, float seconds) {
    // Drive is either full or off, and the brake is never used: a coach above the speed just
    // coasts down to it.
    for (float t = 0; t < seconds; t += kFixedStep)
        step(0, forwardSpeed() < kmh * kKmh ? 1.0f : 0.0f, false);
}

// Measures from the speed the coach really has when the pedal goes down. The extra 0.5 km/h keeps
// that from falling short of `kmh`, provided accelerateTo() gets there within its limit.
StopFigures HandlingRig::stopFrom(float kmh, bool throttleHeld) {
    accelerateTo(kmh + 0.5f);
    StopFigures out;
    const glm::vec3 from = m_root->transform().position();
    const glm::vec3 line = m_root->transform().forward();
    const float v0 = forwardSpeed();
    // -1 means the mark has not been passed yet, so each is set once, at the first step at or
    // below its speed.
    float sb = -1, se = -1, vb = 0, ve = 0;
    float lock = 0;
    std::vector<float> locked(m_wheels.size(), 0);
    for (float t = 0; t < 40; t += kFixedStep) {
        step(0, throttleHeld ? 1.0f : 0.0f, true);
        const float v = forwardSpeed();
        const float travelled = glm::dot(m_root->transform().position() - from, line);
        // The speed actually read is kept, not 0.8 * v0, because a step can carry the coach past
        // the mark.
        if (sb < 0 && v <= 0.8f * v0) {
            sb = travelled;
            vb = v;
        }
        if (se < 0 && v <= 0.1f * v0) {
            se = travelled;
            ve = v;
        }
        for (std::size_t i = 0; i < m_wheels.size(); ++i) {
            // Revolutions per minute to speed at the tread: 120 rpm on a 0.5 m radius gives about
            // 6.28 m/s.
            const float surface =
                m_wheels[i]->rpm() * 2 * std::numbers::pi_v<float> / 60 * m_wheels[i]->radius();
            // Locked means turning at under a tenth of the coach's speed. Below 1 m/s this is not
            // judged, since a wheel is nearly still there anyway.
            const bool still = braked(i) && v > 1.0f && std::abs(surface) < 0.1f * v;
            // One step of turning resets the count, so this is the longest unbroken lock: five
            // locked steps in a row make 0.1 s.
            locked[i] = still ? locked[i] + kFixedStep : 0;
            lock = std::max(lock, locked[i]);
        }
        if (v < kStanding) {
            out.stopped = true;
            out.distance = travelled;
            break;
        }
    }
    // From v² = 2as between the two marks. Braking from 20 m/s, with 16 and 2 m/s read 31.5 m
    // apart, gives (256 - 4) / 63 = 4 m/s². If both marks fall in one step the distance is zero,
    // and the figure stays 0 instead of dividing by it.
    if (sb >= 0 && se > sb)
        out.meanDecel = (vb * vb - ve * ve) / (2 * (se - sb));
    out.longestLock = lock;
    const glm::vec3 offset = m_root->transform().position() - from;
    // Taking away the part along the starting heading leaves the drift to the side.
    out.lateralDrift = glm::length(offset - line * glm::dot(offset, line));
    if (!out.stopped)
        out.distance = glm::dot(m_root->transform().position() - from, line);
    // Let go, and stand still before the next manoeuvre.
    for (int i = 0; i < 50; ++i)
        step(0, 0, true);
    step(0, 0, false);
    return out;
}

CircleFigures HandlingRig::fullLockCircle() {
    constexpr float kWalk = 5 * kKmh;
    std::vector<glm::vec2> centres;
    struct Pose {
        glm::vec2 at, forward, right;
    };
    std::vector<Pose> poses;
    float turned = 0;
    float lastYaw = std::atan2(m_root->transform().forward().x, m_root->transform().forward().z);
    // Runs for two full turns, or 240 s if the coach does not get round.
    for (float t = 0; t < 240 && turned < 2 * 360; t += kFixedStep) {
        step(1, forwardSpeed() < kWalk ? 0.6f : 0.0f, false);
        const glm::vec3 f = m_root->transform().forward();
        const float yaw = std::atan2(f.x, f.z);
        float d = glm::degrees(yaw - lastYaw);
        // Brings a jump across ±180° back to the short way round: from 179° to -179° the
        // difference is -358°, which becomes 2°.
        d = std::remainder(d, 360.0f);
        turned += std::abs(d);
        lastYaw = yaw;
        // The first half turn settles the steering and the speed.
        if (turned > 180) {
            const glm::vec3 p = m_root->transform().position();
            const glm::vec3 r = m_root->transform().right();
            centres.push_back({p.x, p.z});
            poses.push_back(
                {{p.x, p.z}, glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(r.x, r.z))});
        }
    }
    CircleFigures out;
    // Too few points for a fit; both figures then stay 0.
    if (centres.size() < 10)
        return out;
    const glm::vec2 c = circleCentre(centres);
    const float halfLength = m_model.length / 2, halfWidth = m_model.width / 2;
    out.inner = 1e9f;
    // The body is taken as a rectangle centred on the transform. Its farthest point is always a
    // corner; its nearest may lie on a side. For a 12 by 2.5 m coach with the centre 8 m to the
    // right and 3 m behind, outer is hypot(9.25, 9) = 12.9 m and inner is 8 - 1.25 = 6.75 m.
    for (const Pose& p : poses) {
        // The centre in the body's own frame: across and along it.
        const glm::vec2 rel = c - p.at;
        const float x = glm::dot(rel, p.right), z = glm::dot(rel, p.forward);
        for (const float sx : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f})
                out.outer = std::max(out.outer, std::hypot(sx * halfWidth - x, sz * halfLength - z));
        const float dx = std::max(0.0f, std::abs(x) - halfWidth);
        const float dz = std::max(0.0f, std::abs(z) - halfLength);
        out.inner = std::min(out.inner, std::hypot(dx, dz));
    }
    for (int i = 0; i < 100; ++i)
        step(0, 0, true);
    step(0, 0, false);
    return out;
}

// Drive is +1 in either gear, as the gear gives the direction. speed() is used because
// forwardSpeed() is negative in reverse.
float HandlingRig::topSpeed(bool reverse, float seconds) {
    setReverse(reverse);
    float top = 0;
    for (float t = 0; t < seconds; t += kFixedStep) {
        step(0, 1, false);
        top = std::max(top, speed());
    }
    for (int i = 0; i < 500 && speed() > kStanding; ++i)
        step(0, 0, true);
    step(0, 0, false);
    // Back to forward gear only after braking: accelerateTo() waits for a positive forward speed
    // and would otherwise run to its limit.
    setReverse(false);
    return top / kKmh;
}

namespace {

// Gathers the worst values over a manoeuvre. begin() must come first, or the first sample would
// count the whole starting heading as a turn.
struct Watch {
    ManoeuvreFigures figures;
    float startYaw = 0;
    float lastYaw = 0;
    void begin(const engine::GameObject& root) {
        const glm::vec3 f = root.transform().forward();
        startYaw = lastYaw = std::atan2(f.x, f.z);
    }
    void sample(const engine::GameObject& root, const std::vector<engine::WheelCollider*>& wheels) {
        const engine::Transform& t = root.transform();
        // The height of the right axis is the sine of the lean: 0.1 is about 5.7°. The clamp keeps
        // a value rounded just past 1 from making asin return NaN.
        figures.maxRoll = std::max(figures.maxRoll,
                                   std::abs(glm::degrees(std::asin(std::clamp(t.right().y, -1.0f, 1.0f)))));
        figures.minUp = std::min(figures.minUp, t.up().y);
        // A step counts once, however many wheels are off the ground.
        if (!std::all_of(wheels.begin(), wheels.end(),
                         [](const engine::WheelCollider* w) { return w->isGrounded(); }))
            ++figures.liftedSteps;
        const float yaw = std::atan2(t.forward().x, t.forward().z);
        // Turns add up whatever their direction: 10° right and 10° back make 20°.
        figures.headingTurn += std::abs(std::remainder(glm::degrees(yaw - lastYaw), 360.0f));
        lastYaw = yaw;
    }
};

} // namespace

ManoeuvreFigures HandlingRig::laneChange(float kmh) {
    accelerateTo(kmh);
    cruise(kmh, 2);
    Watch watch;
    watch.begin(*m_root);
    // Right for 0.8 s, left for 1.6 s, right for 0.8 s, then straight: the keys held as a player swerves
    // round something in the lane and back.
    const struct { float steer, seconds; } phases[] = {{1, 0.8f}, {-1, 1.6f}, {1, 0.8f}, {0, 4}};
    // The 1.6 s to the left balance the two 0.8 s to the right. Sampling goes on through the 4 s
    // straight, so sway after the swerve is counted too.
    for (const auto& phase : phases)
        for (float t = 0; t < phase.seconds; t += kFixedStep) {
            step(phase.steer, forwardSpeed() < kmh * kKmh ? 1.0f : 0.0f, false);
            watch.sample(*m_root, m_wheels);
        }
    // Braking to a stand, for 20 s at most, is not sampled and leaves the figures alone.
    for (int i = 0; i < 1000 && speed() > kStanding; ++i)
        step(0, 0, true);
    step(0, 0, false);
    return watch.figures;
}

// Steering goes from nothing to full in the first step after the speed is reached, with no cruise
// before it.
ManoeuvreFigures HandlingRig::fullLockTurn(float kmh, float seconds) {
    accelerateTo(kmh);
    Watch watch;
    watch.begin(*m_root);
    for (float t = 0; t < seconds; t += kFixedStep) {
        step(1, forwardSpeed() < kmh * kKmh ? 1.0f : 0.0f, false);
        watch.sample(*m_root, m_wheels);
    }
    for (int i = 0; i < 1000 && speed() > kStanding; ++i)
        step(0, 0, true);
    step(0, 0, false);
    return watch.figures;
}

} // namespace sefer::test
