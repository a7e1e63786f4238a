#pragma once
// A hidden 320 × 240 window with the GL renderer, on SDL's offscreen driver (EGL, no X server): the
// fixture of the GL tests. Opening must work wherever Mesa is installed, so a failure fails the test.

#include "mesa_driver_pin.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {

class GlFixture : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kSize{320, 240};

    Log windowLog;
    std::unique_ptr<Window> window; ///< declared before the engine: the renderer goes first
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;

    void SetUp() override {
        WindowOptions options;
        options.size = kSize;
        options.hidden = true;
        options.vsync = false;
        options.targetFrameRate = 0;
        auto opened = Window::open(windowLog, options);
        ASSERT_NE(opened.window, nullptr) << "no GL window: " << opened.error;
        window = std::move(opened.window);
        pinLoadedGlDrivers();
        ASSERT_EQ(window->drawableSize(), kSize);
        engine = std::make_unique<Engine>();
        auto gl = Renderer::createGl(engine->log(), *window);
        ASSERT_NE(gl, nullptr) << "the GL backend did not start";
        renderer = &engine->provide(std::move(gl));
    }
    void TearDown() override {
        if (engine) {
            EXPECT_FALSE(engine->log().contains("GL reported error")) << "GL errors during the test";
            EXPECT_FALSE(engine->log().contains("did not compile"));
        }
        engine.reset();
        window.reset();
    }

    Scene& scene() { return engine->activeScene(); }
    /// One whole frame as the window loop runs it.
    Image frame() {
        window->beginFrame();
        engine->step();
        window->endFrame();
        return window->readFrame();
    }
};

/// The pixel at (x, y) counted from the bottom-left, as a colour 0..1.
inline glm::vec4 pixelAt(const Image& image, int x, int y) {
    const Rgba c = image.pixel(x, image.height - 1 - y);
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

} // namespace engine::test
