// The drive at noon, at dusk and at night in a real window: with the coach on the road out of town, the
// road's edge line ahead of it stands out from the asphalt beside it in the picture, measured pixel by
// pixel where the line and the asphalt 0.8 m from it fall on the screen.

#include "window_fixture.h"

#include "content/city_layout.h"
#include "content/player_coach.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <algorithm>
#include <vector>

namespace sefer::test {
namespace {

namespace city = content::city;
/// Brightness of the pixel at a screen point (origin bottom-left), 0 … 1.
float luminance(const engine::Image& image, glm::vec2 at) {
    const int x = std::clamp(int(at.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - int(at.y), 0, image.height - 1);
    const auto* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
    return (0.2126f * float(p[0]) + 0.7152f * float(p[1]) + 0.0722f * float(p[2])) / 255.0f;
}

float median(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0f : values[values.size() / 2];
}

class RoadLight : public WindowGame, public ::testing::WithParamInterface<float> {};

TEST_P(RoadLight, TheEdgeLineAheadOfTheCoachStandsOutFromTheAsphalt) {
    m_hour = GetParam();
    bootToMenu();
    engine().log().setEcho(false);
    driver().setPref(keys::Baslangic, "34");
    driver().setPref(keys::Bitis, "6");
    driver().setPref(keys::Otobus, "Serta");
    ASSERT_TRUE(driver().open(scenes::cityName(34)));
    frames(3);
    engine::GameObject* coach = engine().activeScene().findWithTag(tags::Player);
    ASSERT_NE(coach, nullptr);
    ASSERT_TRUE(driver().press(coach_screen::MotorButonu));
    // On the outbound lane in town, between two pairs of street lamps, facing out of town.
    const float z = 200;
    coach->transform().setPositionAndRotation({city::kLaneOffset, 0.05f, z}, glm::quat(1, 0, 0, 0));
    frames(20);
    const engine::Image image = frame();
    const auto* lens = coach->findChild(content::coach_parts::kExterior)
                           ->findChild(content::coach_parts::kLens)
                           ->getComponent<engine::Camera>();
    ASSERT_NE(lens, nullptr);
    const glm::ivec2 screen{image.width, image.height};
    // The far edge line, across the inbound lane, stays in view beside the coach.
    const float lineX = -(city::kRoadWidth / 2 - 0.3f);
    std::vector<float> lines, asphalt, differences;
    for (float ahead = 8; ahead <= 35; ahead += 1) {
        const glm::vec3 onLine = lens->worldToScreenPoint({lineX, 0.045f, z + ahead}, screen);
        const glm::vec3 beside = lens->worldToScreenPoint({lineX + 0.8f, 0.03f, z + ahead}, screen);
        if (onLine.z <= 0 || beside.z <= 0)
            continue;
        const float l = luminance(image, onLine);
        const float a = luminance(image, beside);
        lines.push_back(l);
        asphalt.push_back(a);
        differences.push_back(l - a);
    }
    ASSERT_GE(differences.size(), 20u);
    const float line = median(lines);
    const float road = median(asphalt);
    SCOPED_TRACE("hour " + std::to_string(GetParam()) + ": line " + std::to_string(line) + ", asphalt " +
                 std::to_string(road));
    EXPECT_GT(median(differences), 0.12f) << "the line reads against the road";
    EXPECT_GT(line, road * 1.8f);
    EXPECT_GT(road, 0.03f) << "the asphalt itself is not black";
}

INSTANTIATE_TEST_SUITE_P(Hours, RoadLight, ::testing::Values(12.0f, 19.0f, 23.0f), [](const auto& info) {
    return info.param < 13   ? std::string("Noon")
           : info.param < 20 ? std::string("Dusk")
                             : std::string("Night");
});

} // namespace
} // namespace sefer::test
