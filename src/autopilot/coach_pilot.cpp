#include "autopilot/coach_pilot.h"

#include "bus/driver_controls.h"
#include "bus/sehir_rolu.h"
#include "content/city_routes.h"
#include "content/coach_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "state/city_contract.h"
#include "state/coach_models.h"
#include "state/control_tuning.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "state/scene_contract.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace sefer::autopilot {

namespace {

/// How far ahead the coach looks for traffic, metres.
constexpr float kSightRange = 70;
/// While steering more than this, it also looks this many degrees to the side it turns to.
constexpr float kTurning = 0.15f;
constexpr float kSideLook = 22;

} // namespace

CoachPilot::CoachPilot(scenario::ScenarioDriver& driver) : m_driver(driver) {}

CoachPilot::~CoachPilot() {
    if (m_coach && m_driver.sceneName() == m_scene)
        letGo();
}

scenario::StepResult CoachPilot::begin() {
    engine::Scene& scene = m_driver.engine().activeScene();
    const CityContract* city = scene.findSystem<CityContract>();
    engine::GameObject* coach = city ? city->coach.get() : nullptr;
    const int plate = sahnePlakasi(scene);
    if (!coach || plate < 1 || plate > int(provinces().size()))
        return {false, "no player's coach in a city scene here"};
    const CoachModel* model = nullptr;
    for (const CoachModel& m : coachModels())
        if (coach->findChild(m.name))
            model = &m;
    if (!model)
        return {false, "the coach is of no known model"};

    // The bicycle model's reference: the rear axle (the middle of a pair, or the first where the last one
    // steers and the coach turns about the first), steered by the front one.
    const std::vector<glm::vec3> wheels = content::wheelCentres(*model);
    const float front = wheels.front().z;
    float rear = 0;
    if (model->drive.rearSteerRatio != 0) {
        rear = wheels[2].z;
    } else {
        for (std::size_t i = 2; i < wheels.size(); ++i)
            rear += wheels[i].z;
        rear /= float(wheels.size() - 2);
    }
    m_rearAxle = rear;
    m_frontReach = model->length / 2 + 0.6f;

    const content::CityLayout layout =
        content::planCity(plate, provinces()[std::size_t(plate - 1)].population, 12);
    const bool start = m_driver.prefInt(keys::Baslangic) == plate;
    FollowerSettings settings;
    settings.wheelbase = front - rear;
    settings.maxSteer = model->drive.steerAngle;
    m_follower = std::make_unique<PathFollower>(
        start ? content::departureRoute(layout, rear) : content::arrivalRoute(layout, rear), settings);
    m_coach = coach->ref();
    m_brake = city->screen.brake;
    m_body = coach->getComponent<engine::Rigidbody>();
    m_scene = scene.name();
    return {};
}

VehicleState CoachPilot::state() const {
    const glm::vec3 forward = m_coach->transform().forward();
    const glm::vec3 at = m_coach->transform().position() + forward * m_rearAxle;
    return {
        {at.x, at.z}, std::atan2(forward.x, forward.z), m_body ? glm::dot(m_body->velocity(), forward) : 0};
}

float CoachPilot::obstacleAhead() const {
    auto* world = m_driver.engine().activeScene().findSystem<engine::PhysicsWorld>();
    if (!world)
        return PathFollower::kNoObstacle;
    const engine::Transform& t = m_coach->transform();
    const glm::vec3 from = t.position() + t.forward() * m_frontReach + glm::vec3(0, 1.2f, 0);
    // Straight ahead, and while turning also ahead on the side it turns to, where a lane being crossed
    // brings oncoming traffic. Only the traffic counts: the route keeps clear of the town by itself.
    float nearest = PathFollower::kNoObstacle;
    auto look = [&](float degrees) {
        const float a = glm::radians(degrees);
        const glm::vec3 dir = t.forward() * std::cos(a) + t.right() * std::sin(a);
        if (auto hit = world->raycast(from, dir, kSightRange))
            if (hit->collider && hit->collider->bodyObject().compareTag(tags::NPC))
                nearest = std::min(nearest, hit->distance * std::cos(a));
    };
    look(0);
    if (std::abs(m_steer) > kTurning)
        look(m_steer > 0 ? kSideLook : -kSideLook);
    return nearest;
}

void CoachPilot::frame() {
    if (!m_follower || !m_coach) {
        m_driver.frames(1);
        return;
    }
    const VehicleState now = state();
    const DriveInputs in = m_follower->update(now, obstacleAhead());
    // The follower asks for a share of the full lock; at speed the player's steering gives only part of
    // it, so the hands turn further for the same angle.
    const auto* tuning = m_driver.engine().find<ControlTuning>();
    const float share =
        DriverControls::lockShare(now.speed * 3.6f, tuning ? tuning->steeringSensitivity : 1.0f);
    m_steer = in.steer;
    m_driver.setAxis(engine::axes::Horizontal, std::clamp(in.steer / share, -1.0f, 1.0f));
    m_driver.setAxis(engine::axes::Vertical, in.drive);
    if (in.brake != m_braking) {
        m_braking = in.brake;
        if (in.brake)
            m_driver.pressDown(m_brake);
        else
            m_driver.release(m_brake);
    }
    m_driver.frames(1);
}

void CoachPilot::recover() {
    if (m_follower && m_coach)
        m_follower->relocate(state().position);
}

void CoachPilot::letGo() {
    // Back to the player's own axes: an override left at 0 would hold the keys and the stick off.
    if (auto* input = m_driver.engine().find<engine::Input>()) {
        input->clearAxisOverride(engine::axes::Horizontal);
        input->clearAxisOverride(engine::axes::Vertical);
    }
    if (m_braking && m_driver.sceneName() == m_scene)
        m_driver.release(m_brake);
    m_braking = false;
}

scenario::StepResult CoachPilot::drive(double limit) {
    if (!m_follower) {
        if (scenario::StepResult r = begin(); !r)
            return r;
    }
    // On the frames' own clock, so that the limit holds at any frame time (a window's frames are as long
    // as they take), and through a pause.
    const engine::Time& time = m_driver.engine().time();
    const double until = time.unscaledTime() + limit;
    while (m_driver.running() && time.unscaledTime() < until) {
        if (m_driver.sceneName() != m_scene || !m_coach) {
            letGo();
            return {};
        }
        if (arrived()) {
            letGo();
            return {};
        }
        frame();
    }
    letGo();
    return {false, "the coach did not reach the end of its route in " + std::to_string(int(limit)) + " s"};
}

} // namespace sefer::autopilot
