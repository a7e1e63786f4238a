#pragma once
// What the two loading screens share: wait a second, load the target in the background and show the
// progress as a red bold percentage and a filling bar until the target takes over. Both keep the screen
// awake from their start on; a target the build does not have sends the player back to the main menu.
// What the scene must finish before its target loads (the start scene's
// livery library) shows its progress on the same bar during that second and for as long as it runs.

#include "platform/core/async_operation.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_load.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <memory>
#include <string>

namespace sefer {

class LoadingScreen : public engine::Behaviour {
public:
    int scene = 0;                            ///< build index of the target
    engine::Ref<engine::ui::Image> image;     ///< the progress bar; its fill follows the progress
    std::shared_ptr<engine::SceneLoad> async; ///< the running background load
    std::string lutfenBekleYazi;              ///< put before the percentage
    std::string yaziDevami;                   ///< put after the percentage
    engine::Ref<engine::ui::Text> yazi;       ///< the progress line
    /// Finished before the target's load begins; null: nothing to wait for.
    std::shared_ptr<const engine::AsyncOperation> waitFor;

    engine::Routine LoadNewScene();
    /// "<before><b><color=red>(%45)</color></b> <after>" for a progress of 0.45: cut off, never rounded.
    static std::string progressLine(const std::string& before, float progress, const std::string& after);

protected:
    void start() override;
    virtual std::shared_ptr<engine::SceneLoad> beginLoad() = 0;

private:
    void show(float progress);
};

} // namespace sefer
