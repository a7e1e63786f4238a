// The coach-model table against everything built from it: the coach template, the traffic coach and the
// ticket sales' seats must agree with the row they come from.

#include "content/coach_templates.h"
#include "content/traffic/traffic_coaches.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "state/coach_models.h"
#include "state/scene_contract.h"
#include "trip/satis_araligi.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace sefer::test {
namespace {

constexpr float kTolerance = 1e-4f;

glm::vec3 bodySize(const engine::GameObject& coach) {
    const engine::GameObject* body = coach.findChild(names::Govde);
    EXPECT_NE(body, nullptr);
    return body ? body->getComponent<engine::MeshRenderer>()->mesh()->bounds().size() : glm::vec3(0);
}

TEST(CoachModels, TemplateTrafficAndTicketsShareEachModelsSize) {
    engine::Engine engine;
    engine.log().setEcho(false);
    engine::Scene& scene = engine.activeScene();
    const auto traffic = trafficCoachTemplates();
    ASSERT_EQ(traffic.size(), coachModels().size());
    for (std::size_t i = 0; i < coachModels().size(); ++i) {
        const CoachModel& model = coachModels()[i];
        SCOPED_TRACE(std::string(model.name));
        EXPECT_EQ(koltukSayisi(model.name), model.seats);
        EXPECT_EQ(findCoachModel(model.name), &model);

        engine::GameObject& coach = content::buildCoach(scene, model);
        const glm::vec3 body = bodySize(coach);
        EXPECT_NEAR(body.x, model.width, kTolerance);
        EXPECT_NEAR(body.z, model.length, kTolerance);
        EXPECT_NEAR(
            coach.findChild(names::Govde)->getComponent<engine::MeshRenderer>()->mesh()->bounds().max().y,
            model.height, kTolerance);

        EXPECT_EQ(traffic[i].name, std::string(model.name) + " NPC");
        engine::GameObject& npc = scene.instantiate(traffic[i], glm::vec3(0), glm::quat(1, 0, 0, 0));
        const glm::vec3 collider = npc.findChild(names::Govde)->getComponent<engine::BoxCollider>()->size();
        EXPECT_NEAR(collider.x, model.width, kTolerance);
        EXPECT_NEAR(collider.z, model.length, kTolerance);
        const engine::GameObject* look = npc.findChild("Model");
        ASSERT_NE(look, nullptr);
        EXPECT_NEAR(bodySize(*look).z, model.length, kTolerance);
        EXPECT_EQ(look->findChild("Tekerlekler")->children().size(), std::size_t(2 * (1 + model.rearAxles)));
    }
}

TEST(CoachModels, ExactlyTheStarterIsOwnedAtFirstAndNamesAreCaseSensitive) {
    EXPECT_EQ(starterCoach().name, "Serta");
    EXPECT_EQ(coachModelIndex("Fortliner"), 0);
    EXPECT_EQ(coachModelIndex("fortliner"), -1);
    EXPECT_EQ(findCoachModel(""), nullptr);
}

} // namespace
} // namespace sefer::test
