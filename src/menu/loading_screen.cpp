#include "menu/loading_screen.h"

#include "platform/app/application.h"
#include "platform/core/engine.h"

namespace sefer {

std::string LoadingScreen::progressLine(const std::string& before, float progress, const std::string& after) {
    const int percent = static_cast<int>(progress * 100.0f);
    return before + "<b><color=red>(%" + std::to_string(percent) + ")</color></b> " + after;
}

void LoadingScreen::start() {
    if (auto* app = engine().find<engine::Application>())
        app->setNeverSleep();
    startRoutine(LoadNewScene());
}

engine::Routine LoadingScreen::LoadNewScene() {
    co_await engine::seconds(1.0f);
    async = beginLoad();
    while (!async->isDone()) {
        const float progress = async->progress();
        if (yazi)
            yazi->text = progressLine(lutfenBekleYazi, progress, yaziDevami);
        if (image)
            image->fillAmount = progress;
        co_await engine::nextFrame();
    }
}

} // namespace sefer
