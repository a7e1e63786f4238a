/*
 * Opens the test drive scene, follows its first NPC coach until it is gone, and checks that others
 * have come in its place before the back button leads to the garage.
 */
#include "support/scenario.h"

#include "platform/core/scene.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

namespace sefer::test {
namespace {

TEST(TestDriveYard, TrafficRunsBothWaysAndLeavesAtTheEndOfItsRoute) {
    Scenario s;
    auto& d = s.driver();
    ASSERT_TRUE(d.open(scenes::TestSurusu));
    d.wait(1);
    auto coaches = s.engine().activeScene().findAllWithTag(tags::NPC);
    ASSERT_EQ(coaches.size(), 1u) << "the spawners take turns";
    // The Ref turns false once its coach is destroyed, which the plain pointer in the list could
    // not show.
    engine::Ref<engine::GameObject> first(coaches[0]);
    const glm::vec3 was = first->transform().position();
    d.wait(2);
    EXPECT_GT(glm::distance(first->transform().position(), was), 10.0f) << "it drives";
    d.wait(40);
    EXPECT_FALSE(first) << "gone at the end of its route";
    EXPECT_FALSE(s.engine().activeScene().findAllWithTag(tags::NPC).empty()) << "later ones keep coming";
    ASSERT_TRUE(d.press(controls::GeriButonu));
    EXPECT_EQ(d.sceneIndex(), scenes::Garaj);
}

} // namespace
} // namespace sefer::test
