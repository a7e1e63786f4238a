/*
 * Drives the game frame by frame and changes scenes between frames. Load requests only record a
 * pending index or start a worker; applySceneLoad() acts on them as the last act of step(), so
 * game code never loses its scene in mid-frame. Each step advances the clocks first, then runs the
 * fixed steps, the per-frame steps, rendering and destruction, with service hooks around them.
 * Apart from background building, everything here runs on the thread that calls step().
 */
#include "platform/core/engine.h"

#include "platform/core/scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Starts with an empty scene so that m_active can be dereferenced before the first load.
Engine::Engine(EngineConfig config) : m_config(config), m_random(config.randomSeed) {
    m_active = std::make_shared<Scene>(*this, -1, "");
    m_active->activate();
}

Engine::~Engine() {
    // The worker builds a scene that refers to this engine, so it has to finish before anything is
    // torn down. The active scene goes next, while the services its objects may use still exist.
    cancelAsync();
    for (EngineService* hooks : m_hooks)
        hooks->sceneUnloading(*m_active);
    m_active.reset();
    // Services go in reverse order of registration: later ones may lean on earlier ones.
    while (!m_serviceOrder.empty()) {
        // The hooks are raw pointers into the services, so they are dropped before the first
        // service is freed.
        m_hooks.clear();
        m_services.erase(m_serviceOrder.back());
        m_serviceOrder.pop_back();
    }
}

void Engine::loadScene(int buildIndex) {
    if (!m_catalogue.entry(buildIndex)) {
        m_log.error("SCENE", "no scene with build index " + std::to_string(buildIndex) + " in the build");
        return;
    }
    m_pendingIndex = buildIndex;
}

void Engine::loadScene(std::string_view name) {
    const int index = m_catalogue.indexOf(name);
    if (index < 0) {
        m_log.error("SCENE", "no scene named '" + std::string(name) + "' in the build");
        return;
    }
    loadScene(index);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<SceneLoad>();
    op->m_buildIndex = buildIndex;
    const SceneEntry* entry = m_catalogue.entry(buildIndex);
    // A bad index returns an operation that is already done and failed, and leaves an earlier
    // background load running.
    if (!entry) {
        m_log.error("SCENE", "no scene with build index " + std::to_string(buildIndex) + " in the build");
        op->m_done = true;
        op->m_failed = true;
        return op;
    }
    cancelAsync();
    op->m_scene = std::make_shared<Scene>(*this, entry->buildIndex, entry->name);
    SceneBuilder builder = entry->build;
    // The builder is captured by copy and the scene by shared pointer. The raw pointer to the
    // operation stays valid because m_async holds it until the worker has finished.
    op->m_building = std::async(std::launch::async, [scene = op->m_scene, builder, raw = op.get()] {
        if (builder)
            builder(*scene);
        scene->setBuildProgress(1.0f);
        raw->m_built.store(true);
    });
    m_async = op;
    m_asyncRequestFrame = m_time.frameCount();
    return op;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string_view name) {
    const int index = m_catalogue.indexOf(name);
    if (index < 0) {
        m_log.error("SCENE", "no scene named '" + std::string(name) + "' in the build");
        auto op = std::make_shared<SceneLoad>();
        op->m_done = true;
        op->m_failed = true;
        return op;
    }
    return loadSceneAsync(index);
}

void Engine::cancelAsync() {
    if (!m_async)
        return;
    // A builder cannot be interrupted half-way; wait for it and drop what it made.
    if (m_async->m_building.valid())
        m_async->m_building.wait();
    m_async->m_cancelled = true;
    m_async->m_scene.reset();
    m_async.reset();
}

std::shared_ptr<Scene> Engine::build(const SceneEntry& entry) {
    auto scene = std::make_shared<Scene>(*this, entry.buildIndex, entry.name);
    if (entry.build)
        entry.build(*scene);
    scene->setBuildProgress(1.0f);
    return scene;
}

void Engine::swapIn(std::shared_ptr<Scene> next) {
    for (EngineService* hooks : m_hooks)
        hooks->sceneUnloading(*m_active);
    m_active.reset();
    m_active = std::move(next);
    m_active->activate();
    for (EngineService* hooks : m_hooks)
        hooks->sceneActivated(*m_active);
}

void Engine::applySceneLoad() {
    // A direct load wins over a background one and cancels it. The index is cleared before
    // building, so a load requested during the swap is kept for the next frame.
    if (m_pendingIndex >= 0) {
        const int index = m_pendingIndex;
        m_pendingIndex = -1;
        cancelAsync();
        swapIn(build(*m_catalogue.entry(index)));
        return;
    }
    if (!m_async)
        return;
    auto& building = m_async->m_building;
    // Deterministic: a load requested in frame 10 swaps in at the end of frame 11, and get() below
    // blocks if the builder is still busy. Otherwise the worker is polled without waiting.
    const bool ready = m_config.deterministicLoading
                           ? m_time.frameCount() > m_asyncRequestFrame
                           : building.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (!ready)
        return;
    building.get();
    // Taken out of m_async before the swap, so that a background load started while the new scene
    // activates isn't mistaken for this one. The operation reads as done only once its scene is
    // active.
    std::shared_ptr<SceneLoad> op = std::move(m_async);
    m_async.reset();
    swapIn(std::move(op->m_scene));
    op->m_done = true;
}

void Engine::step() {
    step(m_config.fixedFrameTime);
}

void Engine::step(float dt) {
    const float fixed = m_time.m_fixedDeltaTime;
    // A long frame (a hitch, a breakpoint) is cut to what the fixed steps can catch up with.
    dt = std::clamp(dt, 0.0f, fixed * float(m_config.maxFixedStepsPerFrame));
    // Pausing or scaling affects only the simulated time; the unscaled clock advances by the
    // clamped dt regardless.
    const float scaled = m_time.m_paused ? 0.0f : dt * m_time.m_timeScale;
    ++m_time.m_frameCount;
    m_time.m_deltaTime = scaled;
    m_time.m_unscaledTime += dt;
    if (!m_time.m_paused)
        m_time.m_runningTime += dt;
    m_time.m_time += scaled;

    // Walked by index because a hook may register a service, which can reallocate the list.
    for (std::size_t i = 0; i < m_hooks.size(); ++i)
        m_hooks[i]->beginFrame();

    std::shared_ptr<Scene> scene = m_active;
    scene->runStarts();

    int steps = 0;
    // Step times are multiples of the count, not a running sum, so they don't drift. At time 0.05
    // with 0.02 s steps, those at 0.02 and 0.04 run and 0.06 waits.
    while (double(m_time.m_fixedStepCount + 1) * fixed <= m_time.m_time + 1e-7 &&
           steps < m_config.maxFixedStepsPerFrame) {
        ++m_time.m_fixedStepCount;
        m_time.m_fixedTime = double(m_time.m_fixedStepCount) * fixed;
        m_time.m_inFixedStep = true;
        scene->fixedUpdate();
        scene->fixedStepSystems(fixed);
        m_time.m_inFixedStep = false;
        ++steps;
    }
    // At the cap, the backlog is dropped instead of carried over: with 20 steps due and 5 allowed,
    // 5 run and the count jumps to 20. If exactly 5 were due, max() leaves it alone.
    if (steps == m_config.maxFixedStepsPerFrame)
        m_time.m_fixedStepCount =
            std::max(m_time.m_fixedStepCount, std::uint64_t(std::floor((m_time.m_time + 1e-7) / fixed)));

    // Runs again because fixed steps may have created behaviours, which must start before their
    // first update.
    scene->runStarts();
    scene->update();
    scene->runInvokes();
    scene->resumeRoutines();
    scene->lateUpdate();
    scene->lateFrameSystems(scaled);
    for (std::size_t i = 0; i < m_hooks.size(); ++i)
        m_hooks[i]->render(*scene);
    scene->processDestroys();
    for (std::size_t i = 0; i < m_hooks.size(); ++i)
        m_hooks[i]->endFrame();
    applySceneLoad();
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames && !m_quitRequested; ++i)
        step();
}

void Engine::runSeconds(double seconds) {
    const double frames = seconds / double(m_config.fixedFrameTime);
    // Rounds up to whole frames; the small subtraction keeps a quotient such as 60.0000004 from
    // costing a 61st frame.
    runFrames(int(std::ceil(frames - 1e-6)));
}

} // namespace engine
