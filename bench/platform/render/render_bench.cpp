// CPU time of drawing one frame of 500 meshes seen by 3 cameras (the main view, a second viewport and
// a rear-view mirror into a render target), with the sun's shadow map: on the null backend (culling,
// sorting, the draw lists) and on the GL backend under SDL's offscreen driver.
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace engine {
namespace {

// Builds one fixed scene and times Renderer::render on it, first with the null backend, then with
// GL in a hidden window. Each run steps the engine once untimed, then calls the renderer directly,
// so behaviour updates stay out of the numbers. Nothing moves between frames, which lets the
// counters of the last frame stand for the run.
constexpr int kMeshes = 500;

void buildScene(Scene& scene) {
    // The braces deduce a std::initializer_list, which has no operator[], hence std::data below;
    // the three builders must return the same type for it to compile.
    const auto meshes = {makeBoxMesh({1, 1, 1}), makeCylinderMesh(0.4f, 2, 12), makeSphereMesh(0.6f, 16, 8)};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) {
        // Only the last of the eight materials is transparent, with alpha 0.5. Picked by i % 8, it
        // falls on 62 of the 500 meshes (7, 15, up to 495), so both kinds of draw are present.
        auto m = Material::create(i == 7 ? ShaderKind::Transparent : ShaderKind::Standard);
        m->setColor({0.2f + 0.1f * float(i), 0.5f, 0.8f - 0.1f * float(i), i == 7 ? 0.5f : 1.0f});
        materials.push_back(m);
    }
    for (int i = 0; i < kMeshes; ++i) {
        auto& o = scene.createObject("mesh");
        const int row = i / 25;
        // A grid of 25 columns and 20 rows, 3 units apart: mesh 499 is in row 19, column 24, at x
        // = 36, z = 57.
        o.transform().setPosition({float(i % 25) * 3 - 36, 0.5f, float(row) * 3});
        // 3 shapes and 8 materials share no factor, so all 24 pairings occur.
        o.addComponent<MeshRenderer>(std::data(meshes)[i % 3], materials[std::size_t(i) % materials.size()]);
    }
    auto& ground = scene.createObject("ground");
    ground.addComponent<MeshRenderer>(makePlaneMesh({200, 200}), materials[0]);

    auto& main = scene.createObject("main camera");
    main.transform().setPosition({0, 6, -12});
    main.transform().setEulerAngles({15, 0, 0});
    main.addComponent<Camera>();
    auto& side = scene.createObject("side camera");
    side.transform().setPosition({-40, 10, 30});
    side.transform().setEulerAngles({20, 90, 0});
    auto& sideCamera = side.addComponent<Camera>();
    sideCamera.depth = 1;
    sideCamera.rect = {0.7f, 0.7f, 0.3f, 0.3f};
    auto& mirror = scene.createObject("mirror camera");
    // Beyond the last row at z = 57 and turned by 180 degrees, so it looks back over the grid.
    mirror.transform().setPosition({0, 3, 70});
    mirror.transform().setEulerAngles({0, 180, 0});
    auto& mirrorCamera = mirror.addComponent<Camera>();
    mirrorCamera.targetTexture = RenderTexture::create(256, 128);
    mirrorCamera.depth = -1;

    auto& sun = scene.createObject("sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<Light>();
    auto& settings = scene.system<RenderSettings>();
    settings.skybox = Material::create(ShaderKind::Skybox);
    settings.fog = true;
}

// Call it after at least one render: it reads the counts of the last frame only.
void reportStats(benchmark::State& state, const Renderer& renderer) {
    state.counters["cameras"] = renderer.lastFrame().cameras;
    state.counters["draws"] = renderer.lastFrame().drawItems;
    state.counters["shadow_draws"] = renderer.lastFrame().shadowCasters;
}

void BM_NullRendererFrame(benchmark::State& state) {
    Engine engine;
    engine.log().setEcho(false);
    auto& renderer = engine.provide(Renderer::createNull(engine.log()));
    buildScene(engine.activeScene());
    engine.step();
    for (auto _ : state)
        renderer.render(engine.activeScene());
    reportStats(state, renderer);
}
BENCHMARK(BM_NullRendererFrame)->Unit(benchmark::kMicrosecond);

/// `wholeFrame`: also show the frame (copy and swap), which waits for the software rasteriser.
void glFrames(benchmark::State& state, bool wholeFrame) {
    // The final 0 keeps a driver already set in the environment. It has to be set before the
    // window opens, when SDL picks its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log windowLog;
    windowLog.setEcho(false);
    WindowOptions options;
    options.size = {1280, 720};
    options.hidden = true;
    // With vsync on, the swap would wait for the display and its refresh rate would be measured
    // instead.
    options.vsync = false;
    options.targetFrameRate = 0;
    auto opened = Window::open(windowLog, options);
    if (!opened.window) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    Window& window = *opened.window;
    {
        // The engine takes over the renderer, which was created on the window, so this block ends
        // both while the window is still open.
        Engine engine;
        engine.log().setEcho(false);
        auto gl = Renderer::createGl(engine.log(), window);
        if (!gl) {
            state.SkipWithError("the GL backend did not start");
            return;
        }
        // gl is empty after the move; use the returned reference from here on.
        auto& renderer = engine.provide(std::move(gl));
        buildScene(engine.activeScene());
        window.beginFrame();
        engine.step();
        window.endFrame();
        for (auto _ : state) {
            window.beginFrame();
            renderer.render(engine.activeScene());
            if (wholeFrame) {
                window.endFrame();
            } else {
                // The frame still has to be ended to pair with beginFrame, but its copy and swap
                // are left out of the time.
                state.PauseTiming();
                window.endFrame();
                state.ResumeTiming();
            }
        }
        reportStats(state, renderer);
    }
}

void BM_GlRendererSubmission(benchmark::State& state) {
    glFrames(state, false);
}
BENCHMARK(BM_GlRendererSubmission)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GlRendererWholeFrame(benchmark::State& state) {
    glFrames(state, true);
}
// Wall time, because waiting for the rasteriser uses hardly any CPU time on this thread.
BENCHMARK(BM_GlRendererWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace engine
