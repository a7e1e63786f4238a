// The skin library in the real start scene: with deterministic loads it is loaded before that scene's
// first frame runs; on the real clock the scene draws the load's progress and the menu finds it loaded.

#include "garage/mapper_yonetim.h"
#include "garage/skin_files.h"
#include "garage/skin_library.h"
#include "garage/skin_start_scene.h"
#include "platform/app/application.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace sefer::test {
namespace {

/// Counts the liveries the first time it runs: the start scene's first frame.
class FirstFrameProbe : public engine::Behaviour {
public:
    std::size_t seen = 0;
    bool ran = false;

protected:
    void start() override {
        ran = true;
        seen = skinLibraryOf(engine()).setraSkins.size();
    }
};

TEST(StartScene, ItsFirstFrameFindsTheSkinLibraryLoaded) {
    TempDir dir{"sefer-skins-"};
    engine::Engine engine;
    engine.log().setEcho(false);
    engine.provide(std::make_unique<engine::Application>(engine.log(), dir.path()));
    for (int i = 0; i < 12; ++i)
        writeFile(dir.path() / ("Skins/Serta/Serta-F" + std::to_string(i) + ".jpg"),
                  jpegFile(liveryPicture(64, 32, engine::Rgba{255, 0, 0, 255}, i)));
    FirstFrameProbe* probe = nullptr;
    engine.catalogue().add(0, "Baslangic", [&](engine::Scene& scene) {
        buildStartSceneWithSkinLibrary(scene);
        probe = &scene.createObject("Probe").addComponent<FirstFrameProbe>();
    });
    engine.loadScene(0);
    engine.step();
    engine.step();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(probe->ran);
    EXPECT_EQ(probe->seen, 12u);
}

TEST(StartScene, OnTheRealClockItDrawsTheLibrarysProgressAndTheMenuFindsItLoaded) {
    TempDir dir{"sefer-skins-"};
    engine::EngineConfig config;
    config.deterministicLoading = false;
    engine::Engine engine(config);
    engine.log().setEcho(false);
    engine.provide(std::make_unique<engine::Application>(engine.log(), dir.path()));
    constexpr int kLiveries = 48;
    for (int i = 0; i < kLiveries; ++i)
        writeFile(dir.path() / ("Skins/Serta/Serta-F" + std::to_string(i) + ".jpg"),
                  jpegFile(liveryPicture(256, 128, engine::Rgba{0, 0, 255, 255}, i)));
    FirstFrameProbe* menuProbe = nullptr;
    useStartSceneWithSkinLibrary(engine.catalogue());
    engine.catalogue().add(1, "AnaMenu", [&](engine::Scene& scene) {
        menuProbe = &scene.createObject("Probe").addComponent<FirstFrameProbe>();
    });
    engine.loadScene(0);
    engine.step(1.0f / 60);

    // Every frame of the start scene while the load runs shows the load's own progress.
    int framesWhileLoading = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int frame = 0; std::chrono::steady_clock::now() < giveUp && !(menuProbe && menuProbe->ran);
         ++frame) {
        engine::Scene& scene = engine.activeScene();
        if (scene.buildIndex() == 0) {
            const auto* library = scene.findObjectOfType<MapperYonetim>(true);
            ASSERT_NE(library, nullptr);
            const auto loading = library->loading();
            ASSERT_NE(loading, nullptr);
            if (!loading->isDone() && frame > 0) {
                ++framesWhileLoading;
                EXPECT_LE(scene.find("YuklemeCubugu")->getComponent<engine::ui::Image>()->fillAmount,
                          loading->progress());
                EXPECT_NE(scene.find("YuklemeYazi")->getComponent<engine::ui::Text>()->text.find("(%"),
                          std::string::npos);
            }
        }
        // Frames on the real clock take real time; the load runs beside them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.step(1.0f / 60);
    }
    ASSERT_NE(menuProbe, nullptr);
    ASSERT_TRUE(menuProbe->ran);
    EXPECT_EQ(menuProbe->seen, std::size_t(kLiveries));
    // How many frames the load spans depends on the machine; that the scene went on drawing does not.
    RecordProperty("frames_while_loading", framesWhileLoading);
}

} // namespace
} // namespace sefer::test
