// The bus garage through the real scene: the panel, buying and choosing coaches, the turntables and the
// orbiting camera with injected touches; and the four coach templates on a bare engine.

#include "content/coach_templates.h"
#include "content/purchase_looks.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"
#include "trip/satis_araligi.h"
#include "world/galeri_kamera.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

namespace sefer::test {
namespace {

// Plays the garage by pressing buttons: each test of the fixture starts at the menu, puts a
// balance into the Para preference, opens the scene, then reads labels, captions, active objects
// and preferences. Ownership is stored under the model's name and the chosen coach under Otobus,
// so buying and choosing can be checked apart. The camera tests build on the same fixture and
// inject touches, running a frame after each so that it takes effect before the next. The last two
// tests need no game: one checks the camera's interpolation alone, the other builds coaches in a
// bare engine.
class GarageTest : public ::testing::Test {
protected:
    GarageTest() { s.bootToMenu(); }

    // The balance goes in before the scene opens. A test can call this again to reopen the garage
    // with another balance.
    void openGarage(int money) {
        d().setPref("Para", std::to_string(money));
        ASSERT_TRUE(d().open(scenes::Garaj));
        d().frames(2);
    }

    scenario::ScenarioDriver& d() { return s.driver(); }

    /// The caption label sits on a child of the button.
    std::string captionOf(const char* button) {
        engine::GameObject* o = s.driver().findAnywhere(button);
        return o ? o->getComponentInChildren<engine::ui::Text>()->text : "";
    }
    std::string useCaption() { return captionOf(menu_screen::KullanButonu); }
    std::string buyCaption() { return captionOf(menu_screen::SatinAlButonu); }

    Scenario s;
};

TEST_F(GarageTest, OpensOnTheOwnedChosenCoachAlone) {
    openGarage(12345);
    EXPECT_EQ(d().label("OtobusAdi"), "Serta");
    EXPECT_EQ(d().label("Hiz"), "HIZ: " + std::to_string(topSpeed(starterCoach())) + " KM/H")
        << "the top speed of the model table, which the coach drives at";
    EXPECT_EQ(d().label("Kapasite"), "KAPASİTE: 46");
    EXPECT_EQ(d().label("Fiyat"), "FİYAT: 0 TL");
    EXPECT_EQ(d().label("Para"), "12.345 TL");
    // Ownership and choice are told by separate captions: the buy button says the coach is bought,
    // the use button that it is the one in use.
    EXPECT_EQ(buyCaption(), "SATIN ALINMIŞ");
    EXPECT_EQ(useCaption(), "ARACI KULLANIYORSUNUZ");
    EXPECT_TRUE(d().isActive("Serta"));
    for (const char* other : {"Travel", "Starcity", "Fortliner"})
        EXPECT_FALSE(d().isActive(other)) << other;
}

TEST_F(GarageTest, EachCoachShowsTheSeatsTicketSalesCountFromTheCheapestUp) {
    openGarage(100);
    const char* order[] = {"Serta", "Travel", "Starcity", "Fortliner"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_TRUE(d().press(menu_screen::OtobusButonu + std::to_string(i)));
        EXPECT_EQ(d().label("OtobusAdi"), order[i]);
        // The expected number comes from koltukSayisi, so a panel that shows another seat count
        // than that function fails here.
        EXPECT_EQ(d().label("Kapasite"), "KAPASİTE: " + std::to_string(koltukSayisi(order[i])));
    }
}

TEST_F(GarageTest, ANotOwnedCoachHidesTheOthersAndTheUseButton) {
    openGarage(100);
    ASSERT_TRUE(d().press("OtobusButonu3"));
    EXPECT_EQ(d().label("OtobusAdi"), "Fortliner");
    EXPECT_EQ(d().label("Fiyat"), "FİYAT: 20.000 TL");
    EXPECT_EQ(buyCaption(), "SATIN AL");
    EXPECT_FALSE(d().isActive(menu_screen::KullanButonu));
    EXPECT_TRUE(d().isActive("Fortliner"));
    for (const char* other : {"Serta", "Travel", "Starcity"})
        EXPECT_FALSE(d().isActive(other)) << other;
    ASSERT_TRUE(d().press("OtobusButonu0"));
    EXPECT_TRUE(d().isActive(menu_screen::KullanButonu));
    EXPECT_EQ(useCaption(), "ARACI KULLANIYORSUNUZ");
    EXPECT_EQ(buyCaption(), "SATIN ALINMIŞ");
}

TEST_F(GarageTest, BuyIsRefusedWhenTheBalanceWouldGoBelowZeroAndSaysWhy) {
    // The lowest balance of a hand-edited save must not wrap round into a fortune on subtracting.
    const struct {
        int balance;
        const char* shown;
    } cases[] = {
        {4999, "4.999 TL"}, {0, "0 TL"}, {std::numeric_limits<std::int32_t>::min(), "-2.147.483.648 TL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        openGarage(c.balance);
        ASSERT_TRUE(d().press("OtobusButonu1"));
        d().frames(1);
        EXPECT_TRUE(s.driver()
                        .findAnywhere(menu_screen::SatinAlButonu)
                        ->getComponent<content::AffordLook>()
                        ->dimmed())
            << "a coach the balance does not cover looks disabled";
        // The dimmed look does not block the press: it still lands, and the refusal with its
        // message comes as the answer to it.
        ASSERT_TRUE(d().press(menu_screen::SatinAlButonu));
        // At a price of 5000 the first two balances would become -1 and -5000, while the lowest
        // 32-bit value minus 5000 would wrap round to 2147478648. The stored balance must stay
        // exactly as it was.
        EXPECT_EQ(d().prefInt("Para"), c.balance);
        EXPECT_EQ(d().prefInt("Travel"), 0);
        EXPECT_EQ(buyCaption(), "SATIN AL");
        EXPECT_FALSE(d().isActive(menu_screen::KullanButonu));
        EXPECT_EQ(d().label("SatinAlmaMesaji"), "Satın alma <b><color=red>başarısız</color></b> oldu.\n"
                                                "<size=24>Yetersiz bakiye: 5.000 TL gerekli, kasanda " +
                                                    std::string(c.shown) + "</size>");
        ASSERT_TRUE(d().press("OtobusButonu2"));
        EXPECT_EQ(d().label("SatinAlmaMesaji"), "") << "another coach on show clears the answer";
    }
}

TEST_F(GarageTest, TheCoachInUseIsPickedOutAmongTheModelButtons) {
    openGarage(100000);
    const auto lit = [&](int i) {
        return s.driver()
            .findAnywhere(menu_screen::OtobusButonu + std::to_string(i))
            ->getComponent<content::ChosenLook>()
            ->lit();
    };
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    ASSERT_TRUE(d().press("OtobusButonu1"));
    // The use button is shown only for an owned coach, so the purchase has to come before the
    // choice.
    ASSERT_TRUE(d().press(menu_screen::SatinAlButonu));
    ASSERT_TRUE(d().press(menu_screen::KullanButonu));
    d().frames(1);
    EXPECT_FALSE(lit(0));
    EXPECT_TRUE(lit(1));
}

TEST_F(GarageTest, BuyingWithExactlyThePriceThenChoosingTheCoach) {
    // Exactly the price of Travel: a purchase may bring the balance down to 0 but not below.
    openGarage(5000);
    ASSERT_TRUE(d().press("OtobusButonu1"));
    ASSERT_TRUE(d().press(menu_screen::SatinAlButonu));
    EXPECT_EQ(d().prefInt("Para"), 0);
    EXPECT_EQ(d().prefInt("Travel"), 1);
    EXPECT_EQ(buyCaption(), "SATIN ALINMIŞ");
    EXPECT_EQ(d().label("Para"), "0 TL");
    EXPECT_TRUE(d().isActive(menu_screen::KullanButonu));
    EXPECT_EQ(useCaption(), "ARACI KULLAN");
    EXPECT_EQ(d().prefText("Otobus"), "Serta") << "buying does not choose";

    // Refilled because at 0 a second purchase would be refused anyway; with 9000 a second charge
    // would show as 4000.
    d().setPref("Para", "9000");
    ASSERT_TRUE(d().press(menu_screen::SatinAlButonu));
    EXPECT_EQ(d().prefInt("Para"), 9000) << "no second charge";

    ASSERT_TRUE(d().press(menu_screen::KullanButonu));
    EXPECT_EQ(d().prefText("Otobus"), "Travel");
    EXPECT_EQ(useCaption(), "ARACI KULLANIYORSUNUZ");
    ASSERT_TRUE(d().press("OtobusButonu0"));
    EXPECT_EQ(useCaption(), "ARACI KULLAN") << "Serta is owned but no longer chosen";

    s.restart();
    EXPECT_EQ(s.driver().prefInt("Travel"), 1);
    EXPECT_EQ(s.driver().prefInt("Para"), 9000);
}

TEST_F(GarageTest, TurntablesTurnTenDegreesASecondInOppositeSenses) {
    openGarage(100);
    engine::GameObject* serta = d().findAnywhere("Serta");
    ASSERT_NE(serta, nullptr);
    const glm::vec3 before = serta->transform().forward();
    d().wait(1);
    const glm::vec3 after = serta->transform().forward();
    // The dot product of two unit vectors can round to just above 1, where acos gives NaN; the
    // clamp prevents that.
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f)));
    // One second at 10 degrees a second; the slack of 0.3 degrees equals 0.03 seconds of turning.
    EXPECT_NEAR(turned, 10.0f, 0.3f);
    // Serta turns with sag: about its local down axis, so its nose swings to the left (anticlockwise
    // from above: cross of before and after points down).
    EXPECT_LT(glm::cross(before, after).y, 0.0f);
}

class GarageCameraTest : public GarageTest {
protected:
    GaleriKamera& camera() { return *d().findAnywhere("Kamera")->getComponent<GaleriKamera>(); }
    glm::vec3 target() { return d().findAnywhere("KameraHedef")->transform().position(); }

    // Puts finger 0 down for one frame and moves it by dx in the next. The finger is not lifted,
    // so send Ended before starting another drag.
    void drag(glm::vec2 from, float dx) {
        auto& input = s.engine().get<engine::Input>();
        input.injectTouch(0, from, engine::TouchPhase::Began);
        d().frames(1);
        input.injectTouch(0, from + glm::vec2(dx, 0), engine::TouchPhase::Moved);
        d().frames(1);
    }

    // The yaw is 0 along +z and 90 along +x. It jumps at 180 degrees, so subtracting two yaws
    // works only when the turn between them does not cross the -z direction.
    static float yawOf(glm::vec3 offset) { return glm::degrees(std::atan2(offset.x, offset.z)); }
};

TEST_F(GarageCameraTest, OneFingerDragTurnsTheOffsetAtTheFullRateAndTheCameraEasesAfterIt) {
    openGarage(100);
    const glm::vec3 start = camera().transform().position();
    const glm::vec3 offset = camera()._cameraOffset;
    EXPECT_NEAR(glm::distance(offset, start - target()), 0.0f, 1e-4f);
    drag({700, 600}, 40);
    const float turned = yawOf(camera()._cameraOffset) - yawOf(offset);
    EXPECT_NEAR(turned, 5.0f, 1e-3f) << "40 pixels turn as far as one, clockwise from above";
    // The camera lags a frame: it eased towards the offset as it was before the turn.
    EXPECT_NEAR(glm::distance(camera().transform().position(), start), 0.0f, 1e-3f);
    glm::vec3 seen = camera().transform().forward();
    EXPECT_NEAR(glm::dot(seen, glm::normalize(target() - camera().transform().position())), 1.0f, 1e-4f);

    auto& input = s.engine().get<engine::Input>();
    // The finger stays down without moving, so the offset stands still while the camera catches up
    // with it.
    input.injectTouch(0, {740, 600}, engine::TouchPhase::Stationary);
    d().frames(1);
    const glm::vec3 goal = target() + camera()._cameraOffset;
    // Worked out before the next frame moves the camera; that frame is expected to cover half of
    // the way still left to the goal.
    const glm::vec3 halfway = GaleriKamera::slerpPosition(camera().transform().position(), goal, 0.5f);
    d().frames(1);
    EXPECT_NEAR(yawOf(camera()._cameraOffset) - yawOf(offset), 5.0f, 1e-3f)
        << "a resting finger does not turn";
    EXPECT_NEAR(glm::distance(camera().transform().position(), halfway), 0.0f, 1e-3f);
}

TEST_F(GarageCameraTest, ADragOnAButtonOrWithRotationOffLeavesTheCamera) {
    openGarage(100);
    const glm::vec3 start = camera().transform().position();
    const glm::vec3 offset = camera()._cameraOffset;
    const engine::ui::Rect button =
        d().findAnywhere("OtobusButonu0")->getComponent<engine::ui::RectTransform>()->screenRect();
    // Starts 20 pixels left of the button's middle, so the drag of 40 pixels ends 20 pixels right
    // of it.
    const glm::vec2 onButton = (button.min + button.max) / 2.0f - glm::vec2(20, 0);
    EXPECT_FALSE(camera().IsPointerOverUIObject(onButton));
    drag(onButton, 40);
    EXPECT_NEAR(glm::distance(camera()._cameraOffset, offset), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(camera().transform().position(), start), 0.0f, 1e-5f);
    // Lifts the finger that drag left down, so the next drag begins as a new touch, away from the
    // button, and only enableRotation can hold the camera.
    s.engine().get<engine::Input>().injectTouch(0, onButton + glm::vec2(40, 0), engine::TouchPhase::Ended);
    d().frames(1);
    camera().enableRotation = false;
    drag({700, 600}, 40);
    EXPECT_NEAR(glm::distance(camera()._cameraOffset, offset), 0.0f, 1e-5f);
}

TEST(GaleriKameraSlerp, DirectionsAlongTheArcLengthsLinearly) {
    // Halfway between the lengths 2 and 4 is 3, and halfway along the quarter circle x equals z,
    // about 2.12 each. A straight line between the points would give (1, 0, 2), with a length of
    // about 2.24.
    const glm::vec3 p = GaleriKamera::slerpPosition({2, 0, 0}, {0, 0, 4}, 0.5f);
    EXPECT_NEAR(glm::length(p), 3.0f, 1e-4f);
    EXPECT_NEAR(p.x, p.z, 1e-4f);
    // A factor of 7 is held to 1 and gives the end point instead of shooting past it.
    EXPECT_NEAR(glm::distance(GaleriKamera::slerpPosition({2, 0, 0}, {0, 0, 4}, 7), {0, 0, 4}), 0, 1e-4f);
}

TEST(CoachTemplates, FourModelsWithYamaFourthTheirColourAtTheLiveryCornerAndTheirAxles) {
    engine::Engine engine;
    engine.log().setEcho(false);
    struct Case {
        const char* name;
        int rearAxles;
    };
    for (const Case c : {Case{"Fortliner", 2}, Case{"Travel", 1}, Case{"Serta", 1}, Case{"Starcity", 2}}) {
        SCOPED_TRACE(c.name);
        const CoachModel* coachModel = findCoachModel(c.name);
        ASSERT_NE(coachModel, nullptr);
        engine::GameObject& coach = content::buildCoach(engine.activeScene(), *coachModel);
        EXPECT_EQ(coach.name(), c.name);
        ASSERT_EQ(coach.children().size(), 4u);
        EXPECT_EQ(coach.children()[3]->name(), "Yama");
        auto* yama = coach.children()[3]->getComponent<engine::MeshRenderer>();
        ASSERT_NE(yama, nullptr);
        EXPECT_EQ(yama->material()->color(), coachModel->companyColour);
        auto* body = coach.findChild(names::Govde)->getComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        const auto livery = body->material()->mainTexture();
        ASSERT_NE(livery, nullptr);
        const glm::vec4 corner = livery->getPixel(0, 0);
        // Compares red, green and blue only, each within one step of an 8-bit channel.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(corner[i], coachModel->companyColour[i], 1.0f / 255);
        EXPECT_FALSE(body->mesh()->uvs().empty());
        // Equal sizes alone would also hold for a mesh with no vertices, hence the check for
        // emptiness before this one.
        EXPECT_EQ(body->mesh()->uvs().size(), body->mesh()->positions().size());
        // Two wheels to an axle, with one axle in front: 2 * (1 + 1) = 4 for Travel and Serta, 2 *
        // (1 + 2) = 6 for Fortliner and Starcity.
        EXPECT_EQ(coach.findChild("Tekerlekler")->children().size(), std::size_t(2 * (1 + c.rearAxles)));
    }
    // Otobus is the preference that holds the chosen model, not itself a model, so the lookup
    // gives null.
    EXPECT_EQ(findCoachModel("Otobus"), nullptr);
}

} // namespace
} // namespace sefer::test
