#pragma once
// The whole game in an offscreen window: frames are drawn by the GL renderer and can be read back, and
// pointer events go through SDL's event queue like a player's.

#include "app/game_session.h"
#include "platform/media/image.h"
#include "platform/render/window.h"
#include "platform/ui/rect.h"
#include "scenario/scenario_driver.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string_view>

namespace sefer::test {

class WindowGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames through the window: input, the game's step, drawing, showing.
    void frames(int count);
    void bootToMenu();
    /// The screen rectangle (pixels, origin bottom-left) of the named active UI object.
    engine::ui::Rect screenRectOf(std::string_view objectName);
    /// A left click at a screen point (origin bottom-left), pushed through SDL's event queue.
    void clickAt(glm::vec2 screenPoint);
    engine::Image frame() const { return m_window->readFrame(); }

    engine::Engine& engine() { return m_session->engine(); }
    scenario::ScenarioDriver& driver() { return *m_driver; }

    TempDir m_dir;
    std::atomic<float> m_hour{kPinnedHour};
    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<app::GameSession> m_session;
    std::unique_ptr<scenario::ScenarioDriver> m_driver;
    engine::Log m_windowLog;
};

/// Distinct colours in a region of a frame (rows top to bottom), rounded to 4 bits a channel.
int distinctColours(const engine::Image& image, engine::ui::Rect region);
/// The share of pixels in a region within `tolerance` of a colour.
float shareOfColour(const engine::Image& image, engine::ui::Rect region, glm::vec3 colour,
                    float tolerance = 0.08f);

} // namespace sefer::test
