#include "support/scenario.h"

#include "menu/loading_level.h"
#include "menu/loading_screen.h"
#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sefer::test {
namespace {

TEST(LoadingLine, PercentIsCutOffAndWrittenTheTurkishWay) {
    const struct {
        float progress;
        const char* line;
    } cases[] = {
        {0.0f, "Bekle <b><color=red>(%0)</color></b> sonra"},
        {0.45f, "Bekle <b><color=red>(%45)</color></b> sonra"},
        {0.999f, "Bekle <b><color=red>(%99)</color></b> sonra"},
        {1.0f, "Bekle <b><color=red>(%100)</color></b> sonra"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadingScreen::progressLine("Bekle ", c.progress, "sonra"), c.line) << c.progress;
}

TEST(Loading, LoadingSceneWaitsASecondThenShowsProgressAndOpensItsTarget) {
    Scenario s;
    s.bootToMenu();
    auto& d = s.driver();
    d.setPref("HedefLevel", "1");
    ASSERT_TRUE(d.open(scenes::Yukleme));
    auto* bar = s.engine().activeScene().find("YuklemeCubugu")->getComponent<engine::ui::Image>();
    d.wait(0.95);
    EXPECT_EQ(d.sceneIndex(), scenes::Yukleme);
    EXPECT_EQ(d.label("YuklemeYazi"), "") << "nothing is loaded during the first second";
    EXPECT_FALSE(s.engine().loadPending());
    // The load starts at one second; every frame until it is done shows its progress.
    for (int frame = 0; frame < 10 && d.label("YuklemeYazi")->empty(); ++frame)
        s.engine().step();
    const std::string line = *d.label("YuklemeYazi");
    EXPECT_NE(line.find("<b><color=red>(%"), std::string::npos) << line;
    EXPECT_EQ(line.rfind("Lütfen bekleyiniz ", 0), 0u) << line;
    auto* screen = s.engine().activeScene().findObjectOfType<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->async);
    EXPECT_FLOAT_EQ(bar->fillAmount, screen->async->progress()) << "the fill is the progress, unscaled";
    d.wait(0.5);
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu) << "the target takes over without a tap";
    EXPECT_TRUE(s.engine().get<engine::Application>().screenKeptAwake());
}

TEST(Loading, TheBarFillsInStepsAsTheCityIsBuilt) {
    Scenario s;
    s.bootToMenu();
    auto& d = s.driver();
    // As the window plays: the city is built on its worker while frames go on.
    s.engine().setDeterministicLoading(false);
    d.setPref("HedefLevel", std::to_string(scenes::cityIndex(6)));
    ASSERT_TRUE(d.open(scenes::Yukleme));
    auto* bar = s.engine().activeScene().find("YuklemeCubugu")->getComponent<engine::ui::Image>();
    d.wait(1.0);
    // Sampled every frame until the city takes over: the fill only grows, and passes through the shares the
    // city's build reports between its start and its end, not only 0 and the end of the build.
    std::vector<float> fills;
    for (int frame = 0; frame < 100000 && d.sceneIndex() == scenes::Yukleme; ++frame) {
        if (fills.empty() || bar->fillAmount != fills.back())
            fills.push_back(bar->fillAmount);
        s.engine().step();
    }
    ASSERT_EQ(d.sceneIndex(), scenes::cityIndex(6));
    ASSERT_FALSE(fills.empty());
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    const auto between =
        std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0.01f && f < 0.89f; });
    EXPECT_GE(between, 2) << "steps of the build shown on the bar: " << ::testing::PrintToString(fills);
}

TEST(Loading, CityVariantLoadsTheDestinationByName) {
    Scenario s;
    // A screen of the build order carrying the city variant, as a scene would wire it.
    s.engine().catalogue().add(99, "SehirYukleme", [](engine::Scene& scene) {
        scene.createObject("Yukleyici").addComponent<LoadingLevel>().loadCity = true;
    });
    auto& d = s.driver();
    d.setPref("Bitis", "6");
    ASSERT_TRUE(d.open(99));
    d.wait(1.2);
    EXPECT_EQ(d.sceneName(), "6");
    EXPECT_EQ(d.sceneIndex(), scenes::cityIndex(6));
}

// A target the build does not have, as a trip started with no route once stored (-1), or a destination
// that names no city: back to the main menu with a line in the log, never "Yükleniyor" for ever.
TEST(Loading, ATargetTheBuildDoesNotHaveLeadsBackToTheMainMenu) {
    Scenario s;
    s.bootToMenu();
    auto& d = s.driver();
    d.setPref("HedefLevel", "-1");
    ASSERT_TRUE(d.open(scenes::Yukleme));
    d.wait(1.2);
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
    EXPECT_TRUE(s.engine().log().contains("not in the build: back to the main menu"));

    s.engine().catalogue().add(99, "SehirYukleme", [](engine::Scene& scene) {
        scene.createObject("Yukleyici").addComponent<LoadingLevel>().loadCity = true;
    });
    d.setPref("Bitis", "0");
    ASSERT_TRUE(d.open(99));
    d.wait(1.2);
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
}

TEST(Loading, DefaultTargetOfTheSecondLoadingScreenIsTheMainMenu) {
    EXPECT_EQ(LoadingLevel().scene, scenes::AnaMenu);
    Scenario s;
    s.session().start();
    EXPECT_EQ(s.driver().sceneIndex(), scenes::Baslangic);
    s.driver().wait(1.5);
    EXPECT_EQ(s.driver().sceneIndex(), scenes::AnaMenu);
}

} // namespace
} // namespace sefer::test
