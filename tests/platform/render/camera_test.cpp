/*
 * Checks the camera's arithmetic without a window or a renderer: an engine supplies a scene, and
 * an object in it carries the camera. Points go from world to pixels, with z as the distance
 * ahead, and pixels go back to rays. The object is turned between calls, so a projection must
 * follow the transform as it stands.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::test {
namespace {

TEST(CameraProjection, LeftHandedViewPutsRightOnTheRightAndUpAtTheTop) {
    Engine engine;
    auto& object = engine.activeScene().createObject("camera");
    object.transform().setPosition({0, 1, -10});
    auto& camera = object.addComponent<Camera>();
    const glm::ivec2 screen(800, 600);

    const glm::vec3 centre = camera.worldToScreenPoint({0, 1, 0}, screen);
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    EXPECT_GT(camera.worldToScreenPoint({1, 1, 0}, screen).x, 400) << "+x is to the right";
    EXPECT_GT(camera.worldToScreenPoint({0, 2, 0}, screen).y, 300) << "+y is up, origin bottom-left";
    EXPECT_LT(camera.worldToScreenPoint({0, 1, -20}, screen).z, 0) << "behind the camera";

    // Turned 90° to the right the camera looks along +x.
    object.transform().setEulerAngles({0, 90, 0});
    const glm::vec3 ahead = camera.worldToScreenPoint({10, 1, -10}, screen);
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    const ViewRay ray = camera.screenPointToRay({400, 300}, screen);
    EXPECT_NEAR(glm::distance(ray.direction, glm::vec3(1, 0, 0)), 0, 1e-4);
    const ViewRay corner = camera.screenPointToRay({0, 0}, screen);
    EXPECT_GT(corner.direction.z, 0) << "facing +x, the camera's left is +z";
    EXPECT_LT(corner.direction.y, 0);
}

TEST(CameraProjection, ViewportRectangleInPixels) {
    Engine engine;
    auto& camera = engine.activeScene().createObject("mirror").addComponent<Camera>();
    camera.rect = {0.25f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(camera.pixelRect({800, 600}), glm::ivec4(200, 300, 400, 300));
    // The rectangle runs from 0.9 to 1.4 across and from -0.5 to 1.5 upwards. Cut to 0..1 this
    // leaves 10 pixels from x = 90 and the full height of 100.
    camera.rect = {0.9f, -0.5f, 0.5f, 2.0f};
    EXPECT_EQ(camera.pixelRect({100, 100}), glm::ivec4(90, 0, 10, 100)) << "cut to the target";
    // A point at the viewport's centre projects there.
    camera.rect = {0.5f, 0, 0.5f, 1};
    // The viewport covers x from 400 to 800, so its centre is at 600 in pixels of the whole
    // target, not 200 within the viewport.
    const glm::vec3 p = camera.worldToScreenPoint({0, 0, 5}, {800, 600});
    EXPECT_NEAR(p.x, 600, 1e-3);
}

} // namespace
} // namespace engine::test
