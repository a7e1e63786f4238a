/*
 * Runs the game in a real window and turns test requests into mouse events and colour
 * measurements. SetUp opens the window, builds a session on it, then a scenario driver that
 * advances the game through frames(). Tests call bootToMenu before anything else, since it is what
 * starts the session; after that they look up a rectangle, click in it and measure a frame. Points
 * and rectangles start at the bottom-left, while SDL events and image rows count from the top, so
 * both the clicks and the pixel readers flip y.
 */
#include "window_fixture.h"

#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "state/menu_contract.h"
#include "state/scene_indices.h"

#include <SDL.h>
#include <set>

namespace sefer::test {

void WindowGame::SetUp() {
    m_windowLog.setEcho(false);
    engine::WindowOptions options;
    options.size = {1280, 720};
    options.vsync = false;
    options.targetFrameRate = 0;
    auto opened = engine::Window::open(m_windowLog, options);
    // CI has Mesa: a window that cannot open is a failure here, never a skip.
    ASSERT_TRUE(opened.window) << opened.error;
    m_window = std::move(opened.window);
    app::SessionOptions session = pinnedSessionOptions(m_dir.path(), m_hour);
    session.window = m_window.get();
    m_session = std::make_unique<app::GameSession>(session);
    m_driver = std::make_unique<scenario::ScenarioDriver>(m_session->engine());
    // The callback reaches the window and the session through `this`, so both have to exist for as
    // long as the driver may call it.
    m_driver->setFrameStep([this] { frames(1); });
}

void WindowGame::TearDown() {
    // Users go before what they use: the driver holds the session's engine and the session holds a
    // bare window pointer. m_windowLog is declared last and would be destroyed first, so closing
    // the window here also keeps its log alive until then.
    m_driver.reset();
    m_session.reset();
    m_window.reset();
}

void WindowGame::frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_window->beginFrame();
        m_session->engine().step();
        m_window->endFrame();
    }
}

void WindowGame::bootToMenu() {
    m_session->start();
    // The bound of 600 frames ends the wait if the menu never comes up.
    for (int i = 0; i < 600 && engine().activeScene().buildIndex() != scenes::AnaMenu; ++i)
        frames(1);
    frames(3);
    // The first run offers the tutorial over the menu; these tests play on.
    if (m_driver->isActive("TutorialPanel")) {
        ASSERT_TRUE(m_driver->press(menu_screen::TutorialHayir));
        frames(1);
    }
}

engine::ui::Rect WindowGame::screenRectOf(std::string_view objectName) {
    engine::GameObject* o = engine().activeScene().find(objectName);
    auto* rect = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->screenRect() : engine::ui::Rect{};
}

void WindowGame::clickAt(glm::vec2 screenPoint) {
    // SDL counts window rows from the top.
    const int x = int(screenPoint.x);
    // In a 720 pixel high window a point at y = 100 becomes row 620.
    const int y = m_window->size().y - int(screenPoint.y);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    // Motion, press and release each get a frame of their own, so the game meets them in separate
    // steps.
    frames(1);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = x;
    press.button.y = y;
    SDL_PushEvent(&press);
    frames(1);
    // Copying the press keeps the button and the point, so the release lands where the press did.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    SDL_PushEvent(&release);
    frames(2);
}

int distinctColours(const engine::Image& image, engine::ui::Rect region) {
    std::set<int> colours;
    const int h = image.height;
    for (int y = std::max(0, int(region.min.y)); y < std::min(h, int(region.max.y)); ++y)
        for (int x = std::max(0, int(region.min.x)); x < std::min(image.width, int(region.max.x)); ++x) {
            const auto* p =
                &image.rgba[(std::size_t(h - 1 - y) * std::size_t(image.width) + std::size_t(x)) * 4];
            // Keeps the top 4 bits of each channel: (200, 100, 50) becomes 12, 6, 3, and so does
            // (207, 100, 50). Alpha is ignored.
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return int(colours.size());
}

float shareOfColour(const engine::Image& image, engine::ui::Rect region, glm::vec3 colour, float tolerance) {
    int inside = 0, total = 0;
    const int h = image.height;
    for (int y = std::max(0, int(region.min.y)); y < std::min(h, int(region.max.y)); ++y)
        for (int x = std::max(0, int(region.min.x)); x < std::min(image.width, int(region.max.x)); ++x) {
            const auto* p =
                &image.rgba[(std::size_t(h - 1 - y) * std::size_t(image.width) + std::size_t(x)) * 4];
            const glm::vec3 c(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
            ++total;
            // Each channel must be strictly closer than the tolerance: at 0.08 a difference of 20
            // levels out of 255 counts, 21 does not.
            if (glm::all(glm::lessThan(glm::abs(c - colour), glm::vec3(tolerance))))
                ++inside;
        }
    // A region wholly outside the image has no pixels and gives 0 instead of dividing by zero.
    return total ? float(inside) / float(total) : 0.0f;
}

} // namespace sefer::test
