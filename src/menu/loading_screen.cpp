/*
 * Runs a loading screen as one coroutine, launched by start. It first follows waitFor, then sits
 * out the rest of a one-second minimum, and only then gets the load from the subclass through
 * beginLoad. Both phases draw through show, so the bar can fill for the wait and start over for
 * the load.
 */
#include "menu/loading_screen.h"

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/scene_indices.h"

namespace sefer {

std::string LoadingScreen::progressLine(const std::string& before, float progress, const std::string& after) {
    // The cast drops the fraction, so 0.999 still reads 99.
    const int percent = static_cast<int>(progress * 100.0f);
    return before + "<b><color=red>(%" + std::to_string(percent) + ")</color></b> " + after;
}

void LoadingScreen::start() {
    if (auto* app = engine().find<engine::Application>())
        app->setNeverSleep();
    startRoutine(LoadNewScene());
}

void LoadingScreen::show(float progress) {
    if (yazi)
        yazi->text = progressLine(lutfenBekleYazi, progress, yaziDevami);
    if (image)
        image->fillAmount = progress;
}

engine::Routine LoadingScreen::LoadNewScene() {
    const double begin = engine().time().time();
    while (waitFor && !waitFor->isDone()) {
        show(waitFor->progress());
        co_await engine::nextFrame();
    }
    const double waited = engine().time().time() - begin;
    // A wait of 0.4 s leaves 0.6 s to sit out; one of a second or more adds no delay.
    if (waited < 1.0)
        co_await engine::seconds(float(1.0 - waited));
    async = beginLoad();
    if (async->failed()) {
        // A target the build does not have would leave the player on this screen for ever.
        engine().log().error("LOADING", "the scene to load is not in the build: back to the main menu");
        engine().loadScene(scenes::AnaMenu);
        co_return;
    }
    while (!async->isDone()) {
        show(async->progress());
        co_await engine::nextFrame();
    }
}

} // namespace sefer
