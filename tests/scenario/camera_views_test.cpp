// The player's views through the real city scene and the real coach: the chase camera never stands inside
// the scenery anywhere along a city's road (the toll canopies, the lamps, the terminal, the trees), C steps
// through the chase, high chase and driver's-seat views and round again, and the cockpit's steering wheel
// turns the way the coach steers. Traffic beside or behind the coach pulls the lens in as the scenery does.

#include "support/scenario.h"

#include "bus/vehicle_controller.h"
#include "content/city_layout.h"
#include "content/coach_views.h"
#include "content/player_coach.h"
#include "content/traffic/traffic_coaches.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "world/npc_cars.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <string>
#include <vector>

namespace sefer::test {
namespace {

namespace city = content::city;
using engine::GameObject;
using View = content::CoachViews::View;

/// Clearance the lens keeps from any surface: its near plane reaches this far round it.
constexpr float kLensMargin = 0.15f;

class CameraViews : public ::testing::Test {
protected:
    CameraViews() {
        s.bootToMenu();
        s.engine().log().setEcho(false);
        // Frames built as for a screen (on the null backend): the lens is placed only where one is drawn.
        s.engine().get<engine::Renderer>().setDrawing(true);
    }
    scenario::ScenarioDriver& d() { return s.driver(); }
    engine::Scene& scene() { return s.engine().activeScene(); }

    /// The city as a trip's start, or as its destination (where no boarding time runs out).
    void enterCity(int plate, bool start = true) {
        d().setPref(keys::Baslangic, start ? std::to_string(plate) : "6");
        d().setPref(keys::Bitis, start ? "6" : std::to_string(plate));
        d().setPref(keys::Otobus, "Serta");
        ASSERT_TRUE(d().open(scenes::cityName(plate)));
        d().frames(2);
        ASSERT_NE(coach(), nullptr);
    }
    GameObject* coach() { return scene().findWithTag(tags::Player); }
    content::CoachViews& views() { return *coach()->getComponent<content::CoachViews>(); }
    GameObject& lens() {
        return *coach()->findChild(content::coach_parts::kExterior)->findChild(content::coach_parts::kLens);
    }
    GameObject& rig() { return *coach()->findChild(content::coach_parts::kExterior); }
    GameObject& interior() { return *d().findAnywhere(content::coach_parts::kInterior); }

    Scenario s;
};

/// A solid collider of the scenery that a point lies inside of (within `margin` of its surface), with
/// its object's name; empty when the point is clear of all of them.
std::string solidAround(engine::Scene& scene, glm::vec3 point, float margin, const engine::Rigidbody* own) {
    std::vector<GameObject*> all;
    for (const auto& root : scene.roots())
        all.push_back(root.get());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const auto& child : all[i]->children())
            all.push_back(child.get());
    for (GameObject* o : all) {
        if (!o->activeInHierarchy())
            continue;
        const glm::mat4 toLocal = glm::inverse(o->transform().localToWorldMatrix());
        const glm::vec3 scale = o->transform().lossyScale();
        if (const auto* box = o->getComponent<engine::BoxCollider>();
            box && !box->isTrigger() && box->attachedRigidbody() != own) {
            // In the box's own space, its half size grown by the margin (scaled back into that space).
            const glm::vec3 local = glm::vec3(toLocal * glm::vec4(point, 1)) - box->center();
            const glm::vec3 half = box->size() / 2.0f + margin / glm::max(glm::abs(scale), glm::vec3(1e-4f));
            if (glm::all(glm::lessThan(glm::abs(local), half)))
                return o->name();
        }
        if (const auto* ball = o->getComponent<engine::SphereCollider>();
            ball && !ball->isTrigger() && ball->attachedRigidbody() != own) {
            const glm::vec3 centre = o->transform().localToWorldMatrix() * glm::vec4(ball->center(), 1);
            const float radius =
                ball->radius() * glm::max(glm::abs(scale.x), glm::max(glm::abs(scale.y), glm::abs(scale.z)));
            if (glm::length(point - centre) < radius + margin)
                return o->name();
        }
    }
    return {};
}

TEST_F(CameraViews, TheChaseCamerasStayOutOfTheSceneryAlongTheWholeRoad) {
    enterCity(34, false);
    const engine::Rigidbody* own = coach()->getComponent<engine::Rigidbody>();
    auto* physics = scene().findSystem<engine::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    // Each lane in its own direction, out of town and back, at every 6 m of the road: past the lamps,
    // the trees, under both toll canopies and beside the terminal. Both chase views.
    struct Lane {
        float x, heading;
    };
    int samples = 0;
    int pulledIn = 0;
    for (const View view : {View::Chase, View::HighChase}) {
        while (views().current() != view)
            views().Next();
        for (const Lane lane : {Lane{city::kLaneOffset, 0}, Lane{-city::kLaneOffset, 180}})
            for (float z = city::kRoadStart + 15; z < city::kRoadLength - 10; z += 6) {
                coach()->transform().setPositionAndRotation(
                    {lane.x, 0.05f, z}, engine::Transform::quatFromEuler({0, lane.heading, 0}));
                d().frames(2);
                const glm::vec3 eye = lens().transform().position();
                const glm::vec3 focus =
                    coach()->findChild(content::coach_parts::kFocus)->transform().position();
                SCOPED_TRACE("view " + std::to_string(int(view)) + " lane " + std::to_string(lane.x) + " z " +
                             std::to_string(z));
                const std::string inside = solidAround(scene(), eye, kLensMargin, own);
                ASSERT_TRUE(inside.empty())
                    << "the lens at " << eye.x << " " << eye.y << " " << eye.z << " is inside " << inside;
                // Nothing solid but the coach between the lens and the point it looks at.
                for (const auto& hit : physics->raycastAll(focus, eye - focus, glm::length(eye - focus)))
                    ASSERT_EQ(hit.rigidbody, own) << "the view is blocked by " << hit.bodyObject().name();
                pulledIn += glm::length(eye - rig().transform().position()) > 0.5f ? 1 : 0;
                ++samples;
            }
    }
    EXPECT_GT(samples, 900);
    // The canopies over the toll booths and the terminal's are low enough to pull the high view in.
    EXPECT_GT(pulledIn, 0);
}

TEST_F(CameraViews, TheChaseLensKeepsOutOfTrafficAndLoosePropsOnItsLine) {
    enterCity(34, false);
    const engine::Rigidbody* own = coach()->getComponent<engine::Rigidbody>();
    auto* physics = scene().findSystem<engine::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    // Open road past the town.
    coach()->transform().setPositionAndRotation({city::kLaneOffset, 0.05f, 400},
                                                engine::Transform::quatFromEuler({0, 0, 0}));
    // Dragged round low to the coach's left, over the inbound lane that the traffic comes down (the orbit
    // leaves the rig where a drag put it).
    rig().transform().setLocalPosition({-12, 2.6f, -3});
    d().frames(2);
    const glm::vec3 rigAt = rig().transform().position();
    const glm::vec3 focusAt = coach()->findChild(content::coach_parts::kFocus)->transform().position();
    ASSERT_LT(glm::length(lens().transform().position() - rigAt), 0.05f) << "nothing pulls the lens in here";
    ASSERT_LT(rigAt.x, focusAt.x - 8) << "the rig swung round to the left";

    // A traffic coach on the line half-way back, one whose body holds the rig's wanted place, and loose
    // boxes that a kinematic or a dynamic body carries.
    enum class Kind { Traffic, KinematicBox, DynamicBox };
    struct Case {
        const char* what;
        Kind kind;
        float along; ///< of the way from the focus to the rig, on the ground under the line
    } cases[] = {{"traffic half-way", Kind::Traffic, 0.6f},
                 {"traffic round the rig", Kind::Traffic, 1.0f},
                 {"kinematic box", Kind::KinematicBox, 0.7f},
                 {"dynamic box", Kind::DynamicBox, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 ground = focusAt + (rigAt - focusAt) * c.along;
        GameObject* other = nullptr;
        if (c.kind == Kind::Traffic) {
            other = &scene().instantiate(trafficCoachTemplates()[0], {ground.x, 0.05f, ground.z},
                                         engine::Transform::quatFromEuler({0, 180, 0}));
            other->getComponent<NPCCars>()->setEnabled(false);
        } else {
            other = &scene().createObject("Sandik");
            other->transform().setPosition({ground.x, ground.y, ground.z});
            auto& body = other->addComponent<engine::Rigidbody>();
            body.setKinematic(c.kind == Kind::KinematicBox);
            body.setUseGravity(false);
            other->addComponent<engine::BoxCollider>(glm::vec3(6, 12, 1.5f), glm::vec3(0));
        }
        d().frames(2);
        const glm::vec3 eye = lens().transform().position();
        const glm::vec3 focus = coach()->findChild(content::coach_parts::kFocus)->transform().position();
        const std::string inside = solidAround(scene(), eye, kLensMargin, own);
        EXPECT_TRUE(inside.empty()) << "the lens at " << eye.x << " " << eye.y << " " << eye.z
                                    << " is inside " << inside;
        for (const auto& hit : physics->raycastAll(focus, eye - focus, glm::length(eye - focus)))
            EXPECT_EQ(hit.rigidbody, own) << "the view is blocked by " << hit.bodyObject().name();
        EXPECT_GT(glm::length(eye - rig().transform().position()), 0.5f) << "the lens pulled in";
        scene().destroy(*other);
        d().frames(2);
    }
}

TEST_F(CameraViews, CStepsThroughChaseHighChaseAndTheDriversSeat) {
    enterCity(34);
    engine::Camera* chaseLens = lens().getComponent<engine::Camera>();
    ASSERT_NE(chaseLens, nullptr);
    const float chaseHeight = rig().transform().localPosition().y;
    const View expected[] = {View::HighChase, View::Cockpit, View::Chase, View::HighChase};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(k % 2 ? d().press(coach_screen::KameraButonu) : d().tapKey("c"));
        d().frames(2);
        EXPECT_EQ(views().current(), expected[k]);
        const bool cockpit = expected[k] == View::Cockpit;
        EXPECT_EQ(interior().activeInHierarchy(), cockpit);
        EXPECT_EQ(chaseLens->isActiveAndEnabled(), !cockpit);
        if (expected[k] == View::HighChase) {
            EXPECT_GT(rig().transform().localPosition().y, chaseHeight + 4);
        } else if (expected[k] == View::Chase) {
            EXPECT_FLOAT_EQ(rig().transform().localPosition().y, chaseHeight);
        }
    }
    // The mirror still follows the gear in the driver's seat: reverse shows it there.
    d().tapKey("c");
    d().frames(1);
    ASSERT_EQ(views().current(), View::Cockpit);
    d().tapKey("r");
    d().frames(1);
    EXPECT_TRUE(d().isActive(content::coach_parts::kMirrorCamera));
}

TEST_F(CameraViews, TheSteeringWheelTurnsTheWayTheCoachSteers) {
    enterCity(34);
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    GameObject* spoke = d().findAnywhere("UstKol");
    GameObject* column = d().findAnywhere("DireksiyonMili");
    ASSERT_NE(spoke, nullptr);
    ASSERT_NE(column, nullptr);
    // The bright spoke's side of the column, along the coach's right: + right, − left.
    auto spokeSide = [&] {
        return glm::dot(spoke->transform().position() - column->transform().position(),
                        coach()->transform().right());
    };
    d().frames(5);
    EXPECT_NEAR(spokeSide(), 0.0f, 0.01f) << "straight ahead, the spoke stands on top";
    struct Case {
        const char* key;
        float sign;
    } cases[] = {{"d", 1}, {"a", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        d().holdKey(c.key, true);
        d().wait(1.0);
        EXPECT_GT(spokeSide() * c.sign, 0.05f);
        d().holdKey(c.key, false);
        d().wait(1.5);
        EXPECT_NEAR(spokeSide(), 0.0f, 0.02f) << "let go, the wheel comes back";
    }
}

} // namespace
} // namespace sefer::test
