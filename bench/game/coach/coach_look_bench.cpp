// The coach models as they are drawn.
//   BM_CoachBuild     building one coach of a model (what every traffic coach costs when it is spawned);
//                     its triangles, renderers and the materials they use, the renderer's cost per coach
//   BM_CoachCloseUpGl one coach filling a 1280 × 720 GL window (Xvfb or SDL's offscreen driver) from the
//                     front, the side and the back, at midday and at night with its lamps lit; frames per
//                     second, our thread's CPU time and the whole process's (the rasteriser's threads)
// With SEFER_BENCH_PICTURES set, each view is held against another build's (common/picture_check.h), and
// written when that build left none: the pictures to look the coaches over by.
//
// Run: xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/game/coach/bench_coach_look

#include "app/game_session.h"
#include "common/bench_window.h"
#include "common/cpu_clock.h"
#include "common/picture_check.h"
#include "content/coach_templates.h"
#include "content/daylight.h"
#include "content/scene_look.h"
#include "content/starter_liveries.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "state/coach_models.h"
#include "state/scene_contract.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>

namespace {

using engine::GameObject;

struct DrawCost {
    std::size_t triangles = 0;
    std::size_t renderers = 0;
    std::set<const engine::Material*> materials;
};

void countDraws(const GameObject& o, DrawCost& cost) {
    if (const auto* r = o.getComponent<engine::MeshRenderer>(); r && r->mesh()) {
        ++cost.renderers;
        cost.triangles += r->mesh()->indexCount() / 3;
        for (const auto& m : r->sharedMaterials())
            cost.materials.insert(m.get());
    }
    for (const auto& c : o.children())
        countDraws(*c, cost);
}

const sefer::CoachModel& modelOf(const benchmark::State& state) {
    return sefer::coachModels()[std::size_t(state.range(0))];
}

void BM_CoachBuild(benchmark::State& state) {
    const sefer::CoachModel& model = modelOf(state);
    engine::Engine e;
    e.log().setEcho(false);
    engine::Scene& scene = e.activeScene();
    DrawCost cost;
    for (auto _ : state) {
        GameObject& coach = sefer::content::buildCoach(scene, model);
        state.PauseTiming();
        cost = {};
        countDraws(coach, cost);
        scene.destroy(coach);
        e.step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["triangles"] = double(cost.triangles);
    state.counters["renderers"] = double(cost.renderers);
    state.counters["materials"] = double(cost.materials.size());
    state.SetLabel(std::string(model.name));
}
BENCHMARK(BM_CoachBuild)
    ->DenseRange(0, int(sefer::kCoachModelCount) - 1)
    ->ArgName("model")
    ->Unit(benchmark::kMicrosecond);

/// Where the camera stands for a view, in the coach's frame, and the point it looks at.
struct View {
    const char* name;
    glm::vec3 eye;
    glm::vec3 at;
};

View viewOf(const sefer::CoachModel& model, int view) {
    const float front = model.length / 2;
    switch (view) {
    case 0:
        return {"front", {5.0f, 2.2f, front + 5.5f}, {0, 1.6f, front - 2.0f}};
    case 1:
        return {"side", {-13.5f, 1.8f, 0.5f}, {0, 1.8f, 0}};
    default:
        return {"back", {-5.0f, 3.0f, -front - 5.5f}, {0, 1.7f, -front + 2.0f}};
    }
}

void BM_CoachCloseUpGl(benchmark::State& state) {
    const sefer::CoachModel& model = modelOf(state);
    const View view = viewOf(model, int(state.range(1)));
    const auto hour = float(state.range(2));
    const sefer::test::TempDir dataDir("sefer-bench-");
    sefer::bench::BenchWindow opened;
    if (!opened.opened.window) {
        state.SkipWithError(opened.opened.error.c_str());
        return;
    }
    engine::Window& window = *opened.opened.window;
    sefer::app::GameSession session({.dataDir = dataDir.path(),
                                     .memoryPrefs = true,
                                     .echoLog = false,
                                     .window = &window,
                                     .clockHour = [hour] { return hour; }});
    engine::Engine& e = session.engine();
    engine::Scene& scene = e.activeScene();
    sefer::content::addSkyAndSun(scene, {50, -30, 0}, sefer::content::daylightAt(hour));
    GameObject& ground = scene.createObject("Zemin");
    ground.addComponent<engine::MeshRenderer>(engine::makePlaneMesh({200, 200}),
                                              sefer::content::litMaterial({0.34f, 0.35f, 0.37f, 1}));

    GameObject& coach = sefer::content::buildCoach(scene, model);
    // A starter company's paint, as the player's coach wears it once a company is chosen: another one on
    // each model.
    const auto& companies = sefer::content::starterCompanies();
    auto paint =
        sefer::content::paintStarterLivery(companies[std::size_t(state.range(0)) % companies.size()]);
    auto livery = engine::Texture::fromImage(std::move(paint));
    coach.findChild(std::string(sefer::names::Govde))
        ->getComponent<engine::MeshRenderer>()
        ->material()
        ->setMainTexture(livery);
    coach.findChild(std::string(sefer::names::Yama))
        ->getComponent<engine::MeshRenderer>()
        ->material()
        ->setColor(livery->getPixel(0, 0));

    GameObject& eye = scene.createObject("Kamera");
    eye.transform().setPosition(view.eye);
    eye.transform().lookAt(view.at);
    auto& camera = eye.addComponent<engine::Camera>();
    camera.fieldOfView = 50;
    camera.farClip = 400;

    for (int i = 0; i < 10; ++i) {
        window.beginFrame();
        e.step(1.0f / 60.0f);
        window.endFrame();
    }
    sefer::bench::checkPicture(
        state, "coach-" + std::string(model.name) + "-" + view.name + "-" + std::to_string(int(hour)),
        window.readFrame());
    double cpu = 0;
    const double processBegin = sefer::bench::processCpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window.beginFrame();
        const double before = sefer::bench::threadCpuSeconds();
        e.step(1.0f / 60.0f);
        cpu += sefer::bench::threadCpuSeconds() - before;
        window.endFrame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double frames = double(state.iterations());
    state.counters["fps"] = frames / seconds;
    state.counters["cpu_ms"] = cpu * 1000.0 / frames;
    state.counters["proc_cpu_ms"] = (sefer::bench::processCpuSeconds() - processBegin) * 1000.0 / frames;
    if (const auto* renderer = e.find<engine::Renderer>())
        state.counters["gl_draws"] = renderer->lastFrame().drawCalls;
    state.SetLabel(std::string(model.name) + " " + view.name);
}
// Every model from the front, the side and the back; midday and night.
BENCHMARK(BM_CoachCloseUpGl)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}, {12, 23}})
    ->ArgNames({"model", "view", "hour"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->UseRealTime();

} // namespace
