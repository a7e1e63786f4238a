// The coach-model table against everything built from it: the coach template, the traffic coach and the
// ticket sales' seats must agree with the row they come from.

#include "content/coach_templates.h"
#include "content/coach_trip_wiring.h"
#include "content/livery_layout.h"
#include "content/traffic/traffic_coaches.h"
#include "garage/mapper.h"
#include "garage/skin_library.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "state/coach_models.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "trip/satis_araligi.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace sefer::test {
namespace {

// An absolute margin for float rounding in the mesh and collider sizes, in the same unit as the
// model table.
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

bool inside(glm::vec2 uv, const content::livery::UvRect& r) {
    constexpr float kEdge = 1e-4f;
    return uv.x >= r.min.x - kEdge && uv.x <= r.max.x + kEdge && uv.y >= r.min.y - kEdge &&
           uv.y <= r.max.y + kEdge;
}

// The body lays the livery as a painter would: each side, the front and the back take their own part of
// the layout, upright, the roof the flat corner whose colour is the company's; and read as seen from
// outside (the left side from the nose back, the right from the tail on, the front from the coach's right
// to its left, the back from its left to its right).
TEST(CoachModels, TheLiveryWrapsEveryBodyFaceByFace) {
    namespace lv = content::livery;
    engine::Engine engine;
    engine.log().setEcho(false);
    for (const CoachModel& model : coachModels()) {
        SCOPED_TRACE(std::string(model.name));
        engine::GameObject& coach = content::buildCoach(engine.activeScene(), model);
        const engine::Mesh& body =
            *coach.findChild(names::Govde)->getComponent<engine::MeshRenderer>()->mesh();
        struct Facing {
            glm::vec3 normal;
            const lv::UvRect* rect;
            int axis;   ///< the coordinate that runs across the face
            float sign; ///< whether u grows with it
        };
        const Facing facings[] = {{{1, 0, 0}, &lv::kRight, 2, 1},
                                  {{-1, 0, 0}, &lv::kLeft, 2, -1},
                                  {{0, 0, 1}, &lv::kFront, 0, -1},
                                  {{0, 0, -1}, &lv::kBack, 0, 1}};
        int roof = 0;
        for (const Facing& f : facings) {
            int seen = 0;
            glm::vec2 lowU{2, 0}, highU{-1, 0}; // (u, the coordinate there)
            for (std::size_t i = 0; i < body.positions().size(); ++i) {
                const glm::vec3 n = body.normals()[i];
                const glm::vec2 uv = body.uvs()[i];
                if (glm::dot(n, f.normal) < 0.95f)
                    continue;
                ++seen;
                EXPECT_TRUE(inside(uv, *f.rect)) << uv.x << ", " << uv.y;
                const float across = body.positions()[i][f.axis];
                if (uv.x < lowU.x)
                    lowU = {uv.x, across};
                if (uv.x > highU.x)
                    highU = {uv.x, across};
                // Up the face is up the layout: the sill at the bottom of its part.
                const float t = (uv.y - f.rect->min.y) / (f.rect->max.y - f.rect->min.y);
                EXPECT_NEAR(t,
                            (body.positions()[i].y - content::kCoachClearance) /
                                (model.height - content::kCoachClearance),
                            1e-3f);
            }
            EXPECT_GT(seen, 4);
            EXPECT_GT(f.sign * (highU.y - lowU.y), 0) << "u runs the wrong way across the face";
        }
        // The roof: the triangles that face straight up.
        const auto& tris = body.triangles();
        for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
            bool up = true;
            for (std::size_t j = 0; j < 3; ++j)
                up = up && body.normals()[tris[k + j]].y > 0.999f;
            if (!up)
                continue;
            ++roof;
            for (std::size_t j = 0; j < 3; ++j) {
                // Inside the flat corner every livery keeps in the company colour.
                EXPECT_LT(body.uvs()[tris[k + j]].x * lv::kWidth, 16);
                EXPECT_LT(body.uvs()[tris[k + j]].y * lv::kHeight, 16);
            }
        }
        EXPECT_GT(roof, 4);
    }
}

// A player's coach of every model, painted by its painter with a livery whose bottom-left is red: the body
// wears the livery, the company-coloured parts and the colour slot turn red, and the faces the brake
// lights sample the light map where it glows while the sills sample it where it is dark.
TEST(CoachModels, APlayersCoachTakesItsLiveryAndItsCompanyColourOnEveryModel) {
    engine::Engine engine;
    engine.log().setEcho(false);
    engine.provide<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    engine.provide(engine::Renderer::createNull(engine.log()));
    engine.get<engine::PreferenceStore>().setString(keys::SecilenFirma, "Kirmizi");
    for (const CoachModel& model : coachModels()) {
        SCOPED_TRACE(std::string(model.name));
        auto red = engine::Texture::create(content::livery::kWidth, content::livery::kHeight);
        red->name = "Kirmizi";
        for (int y = 0; y < red->height(); ++y)
            for (int x = 0; x < red->width(); ++x)
                red->setPixel(x, y,
                              x == 0 && y == 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0.1f, 0.2f, 0.9f, 1));
        red->apply();
        *skinLibraryOf(engine).listOf(model.name) = {red};
        const engine::Template coachTemplate{
            std::string(model.name), [&](engine::Scene& scene) -> engine::GameObject& {
                engine::GameObject& coach =
                    content::buildCoach(scene, model, nullptr, content::CoachUse::Driven);
                content::addCoachPainter(coach, model);
                return coach;
            }};
        engine::GameObject& coach =
            engine.activeScene().instantiate(coachTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0));
        const Mapper& painter = *coach.getComponent<Mapper>();
        EXPECT_EQ(painter.skin, red);
        EXPECT_EQ(coach.findChild(names::Govde)->getComponent<engine::MeshRenderer>()->sharedMaterial(),
                  painter.mat);
        EXPECT_EQ(
            coach.findChild(names::Yama)->getComponent<engine::MeshRenderer>()->sharedMaterial()->color(),
            glm::vec4(1, 0, 0, 1));
        const auto& slots = coach.getComponent<engine::MeshRenderer>()->sharedMaterials();
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[std::size_t(painter.mainMaterialIndex)], painter.mat);
        EXPECT_EQ(slots[1]->color(), glm::vec4(1, 0, 0, 1));
        const engine::Mesh& plates = *coach.getComponent<engine::MeshRenderer>()->mesh();
        const engine::Texture& light = *painter.lightMapTexture;
        for (int sub = 0; sub < 2; ++sub) {
            ASSERT_FALSE(plates.triangles(sub).empty());
            for (const std::uint32_t i : plates.triangles(sub)) {
                const glm::vec2 uv = plates.uvs()[i];
                const glm::vec4 lit =
                    light.getPixel(int(uv.x * float(light.width())), int(uv.y * float(light.height())));
                if (sub == 0)
                    EXPECT_GT(lit.r, 0.9f) << "a brake face the light map leaves dark";
                else
                    EXPECT_EQ(lit, glm::vec4(0, 0, 0, 1)) << "a sill that would glow with the brake";
            }
        }
    }
}

// Pins both kinds of miss: an index lookup answers -1, here for a name in the wrong case, and a
// row lookup answers null, here for an empty name.
TEST(CoachModels, ExactlyTheStarterIsOwnedAtFirstAndNamesAreCaseSensitive) {
    EXPECT_EQ(starterCoach().name, "Serta");
    EXPECT_EQ(coachModelIndex("Fortliner"), 0);
    EXPECT_EQ(coachModelIndex("fortliner"), -1);
    EXPECT_EQ(findCoachModel(""), nullptr);
}

} // namespace
} // namespace sefer::test
