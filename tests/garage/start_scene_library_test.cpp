// The skin library in the real start scene: loaded before that scene's first frame runs.

#include "garage/skin_files.h"
#include "garage/skin_library.h"
#include "garage/skin_start_scene.h"
#include "platform/app/application.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <string>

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
    ScratchDir dir;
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

} // namespace
} // namespace sefer::test
