#pragma once
// A stepped headless engine with injected input and the UI system, plus helpers that build UI elements
// and touch the screen. Screen 1920 × 1080 unless asked otherwise, so canvas units are pixels.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

#include <memory>

namespace engine::ui::test {

struct UiFixture {
    explicit UiFixture(glm::ivec2 screen = {1920, 1080})
        : input(engine.provide(std::make_unique<Input>(engine, InputSource::Injected))),
          ui(engine.provide(std::make_unique<UiSystem>(engine))), build(engine.activeScene()) {
        engine.log().setEcho(false);
        input.setScreenSize(screen);
    }

    Scene& scene() { return engine.activeScene(); }
    GameObject& canvasObject(int sortingOrder = 0, const char* name = "Canvas") {
        return build.canvas(name, sortingOrder).gameObject();
    }
    /// Lays the scene out at the input's screen size, as a frame would.
    void layout() { ui.layout(scene(), input.screenSize()); }

    void press(glm::vec2 p, int finger = 0) {
        input.injectTouch(finger, p, TouchPhase::Began);
        engine.step();
    }
    void moveTo(glm::vec2 p, int finger = 0) {
        input.injectTouch(finger, p, TouchPhase::Moved);
        engine.step();
    }
    void release(glm::vec2 p, int finger = 0) {
        input.injectTouch(finger, p, TouchPhase::Ended);
        engine.step();
    }
    void tap(glm::vec2 p, int finger = 0) {
        press(p, finger);
        release(p, finger);
    }
    void key(Key k) {
        input.tapKey(k);
        engine.step();
    }

    Engine engine;
    Input& input;
    UiSystem& ui;
    UiBuilder build;
};

/// The screen centre of a laid-out rectangle.
inline glm::vec2 centreOf(const RectTransform& rt) {
    return rt.screenRect().center();
}

} // namespace engine::ui::test
