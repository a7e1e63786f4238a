// The autopilot in a real window: a whole trip drawn by the GL renderer, with the demo's camera work,
// whose picture of the destination shows the coach coming into its bay from above; and a key or a click
// of the player's that takes the controls back at once.

#include "window_fixture.h"

#include "autopilot/autopilot_run.h"
#include "autopilot/window_demo.h"
#include "bus/vehicle_controller.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <SDL.h>

#include <filesystem>
#include <sstream>

namespace sefer::test {
namespace {

/// Every this many frames one is drawn; the rest only step, so that a trip's 15 000 frames stay cheap.
constexpr int kDrawEvery = 20;

struct AutopilotWindow : WindowGame {
    void SetUp() override {
        WindowGame::SetUp();
        bootToMenu();
        renderer = &engine().get<engine::Renderer>();
        cameras = std::make_unique<autopilot::DemoCameras>(driver());
    }

    /// The demo's frame step over the fixture's, drawing one frame in kDrawEvery; `each` runs after
    /// every frame.
    void useDemoStep(const std::function<void()>& each = {}) {
        driver().setFrameStep(autopilot::demoFrameStep(
            driver(),
            [this, each] {
                // A frame that is not drawn is not shown either.
                if (++frameCount % kDrawEvery == 0) {
                    renderer->setDrawing(true);
                    frames(1);
                } else {
                    renderer->setDrawing(false);
                    engine().step();
                }
                if (each)
                    each();
            },
            *cameras));
    }
    void pushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }
    engine::GameObject* coach() { return engine().activeScene().findWithTag(tags::Player); }

    engine::Renderer* renderer = nullptr;
    std::unique_ptr<autopilot::DemoCameras> cameras;
    int frameCount = 0;
    std::ostringstream log;
};

TEST_F(AutopilotWindow, ATripIsPaidAndItsPictureShowsTheCoachComingIntoABay) {
    useDemoStep();
    engine::Image bay;
    int sceneInBay = -1, sensorsInBay = -1;
    const std::filesystem::path png = m_dir.path() / "bay.png";
    bool written = false;
    autopilot::RunSettings settings{.trips = 1, .seed = 1};
    settings.inBay = [&] {
        renderer->setDrawing(true);
        frames(1);
        bay = frame();
        written = m_window->screenshot(png).ok;
        sceneInBay = driver().sceneIndex();
        if (engine::GameObject* c = coach())
            sensorsInBay = c->getComponent<VehicleController>()->parkSensor;
    };
    const autopilot::RunOutcome outcome = autopilot::runAutopilot(driver(), settings, nullptr, log);
    ASSERT_TRUE(outcome.succeeded) << log.str();
    ASSERT_EQ(outcome.trips.size(), 1u);
    const autopilot::TripRecord& trip = outcome.trips[0];
    EXPECT_EQ(trip.result, autopilot::TripResult::Paid);
    EXPECT_EQ(driver().prefInt(keys::Para), trip.moneyAfter);
    EXPECT_EQ(driver().sceneIndex(), scenes::AnaMenu);

    EXPECT_EQ(sceneInBay, scenes::cityIndex(trip.to)) << "the picture is of the destination";
    EXPECT_GE(sensorsInBay, 3) << "the coach had come in between the bay's lines";
    ASSERT_EQ(bay.width, 1280);
    EXPECT_GT(distinctColours(bay, {{0, 0}, {1280, 720}}), 200)
        << "the apron, the bay's lines and the coach drawn";
    ASSERT_TRUE(written);
    EXPECT_GT(std::filesystem::file_size(png), 20'000u);
}

TEST_F(AutopilotWindow, AKeyWhileDrivingHandsTheControlsBack) {
    bool pushed = false;
    float speedAtKey = 0;
    useDemoStep([&] {
        engine::GameObject* c = coach();
        auto* body = c ? c->getComponent<engine::Rigidbody>() : nullptr;
        // On the way out of the start city, the coach rolling.
        if (!pushed && body && glm::length(body->velocity()) > 4) {
            speedAtKey = glm::length(body->velocity());
            pushKey(SDLK_w, true);
            pushed = true;
        }
    });
    const autopilot::RunOutcome outcome =
        autopilot::runAutopilot(driver(), {.trips = 1, .seed = 1}, nullptr, log);
    ASSERT_TRUE(pushed) << log.str();
    EXPECT_TRUE(outcome.handedBack);
    EXPECT_TRUE(outcome.trips.empty()) << "a trip the player took over is not the autopilot's";
    ASSERT_NE(coach(), nullptr) << "still in the start city";
    EXPECT_GT(speedAtKey, 4);

    // The player's key drives now: the autopilot's axes and brake are let go.
    driver().setFrameStep([this] { frames(1); });
    frames(2);
    const auto& input = engine().get<engine::Input>();
    EXPECT_EQ(input.getAxis(engine::axes::Vertical), 1) << "W held by the player";
    EXPECT_EQ(coach()->getComponent<VehicleController>()->f, 0) << "no brake held for the player";
    pushKey(SDLK_w, false);
    frames(2);
    EXPECT_EQ(input.getAxis(engine::axes::Vertical), 0);
    EXPECT_EQ(input.getAxis(engine::axes::Horizontal), 0);
}

TEST_F(AutopilotWindow, AClickInTheMenuHandsTheControlsBackBeforeAnythingIsBought) {
    useDemoStep();
    const int money = driver().prefInt(keys::Para);
    // Away from every control: the click itself presses nothing.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = 2;
    press.button.y = 2;
    SDL_PushEvent(&press);
    const autopilot::RunOutcome outcome =
        autopilot::runAutopilot(driver(), {.trips = 1, .seed = 1}, nullptr, log);
    EXPECT_TRUE(outcome.handedBack);
    EXPECT_TRUE(outcome.trips.empty());
    EXPECT_EQ(driver().sceneIndex(), scenes::AnaMenu);
    EXPECT_EQ(driver().prefInt(keys::Para), money) << log.str();
}

} // namespace
} // namespace sefer::test
