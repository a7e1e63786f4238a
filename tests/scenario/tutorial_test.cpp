/*
 * Taps through the tutorial and checks that exactly one page shows at a time and that the tap on
 * the last page opens the main menu. The first test uses the real scene and its touch area; the
 * second builds short tutorials and calls Dokun() directly.
 */
#include "support/scenario.h"

#include "menu/tutorial.h"
#include "platform/core/scene.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

namespace sefer::test {
namespace {

// Gives one flag per page in page order, so a single comparison catches a missing page as well as
// an extra one.
std::vector<bool> shownSteps(engine::Scene& scene) {
    std::vector<bool> shown;
    for (const auto& step : scene.findObjectOfType<Tutorial>()->adimlar)
        shown.push_back(step->activeSelf());
    return shown;
}

TEST(TutorialScene, EachTapShowsTheNextPageAndTheLastReturnsToTheMenu) {
    Scenario s;
    auto& d = s.driver();
    ASSERT_TRUE(d.open(scenes::Tutorial));
    auto* tutorial = s.engine().activeScene().findObjectOfType<Tutorial>();
    const std::size_t pages = tutorial->adimlar.size();
    ASSERT_GE(pages, 3u);
    std::vector<bool> expected(pages, false);
    expected[0] = true;
    EXPECT_EQ(shownSteps(s.engine().activeScene()), expected) << "the scene opens on its first page";
    for (std::size_t page = 1; page < pages; ++page) {
        ASSERT_TRUE(d.press("DokunAlani"));
        std::fill(expected.begin(), expected.end(), false);
        expected[page] = true;
        EXPECT_EQ(shownSteps(s.engine().activeScene()), expected) << "after tap " << page;
    }
    ASSERT_TRUE(d.press("DokunAlani"));
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
    ASSERT_TRUE(d.open(scenes::Tutorial));
    EXPECT_EQ(s.engine().activeScene().findObjectOfType<Tutorial>()->i, 0) << "reopening starts again";
}

// A tutorial's length and the tap that must lead to the menu; with n pages that is tap n.
struct StepCase {
    int steps;
    int tapsToMenu;
};

TEST(TutorialSteps, LastTapOpensTheMainMenu) {
    for (const StepCase c : {StepCase{3, 3}, StepCase{1, 1}}) {
        Scenario s;
        // c is captured by value, so the scene builder keeps its own copy whenever the catalogue
        // runs it.
        s.engine().catalogue().add(98, "KisaTutorial", [c](engine::Scene& scene) {
            auto& t = scene.createObject("Tutorial").addComponent<Tutorial>();
            for (int n = 0; n < c.steps; ++n) {
                auto& step = scene.createObject("Adim" + std::to_string(n));
                step.setActive(n == 0);
                t.adimlar.push_back(step.ref());
            }
        });
        ASSERT_TRUE(s.driver().open(98));
        auto* t = s.engine().activeScene().findObjectOfType<Tutorial>();
        // Covers the taps before the last: with three pages, taps 1 and 2 show pages 1 and 2. With
        // a single page the loop does not run at all.
        for (int tap = 1; tap < c.tapsToMenu; ++tap) {
            t->Dokun();
            EXPECT_EQ(t->i, tap);
            EXPECT_TRUE(t->adimlar[std::size_t(tap)]->activeSelf());
            EXPECT_FALSE(t->adimlar[std::size_t(tap - 1)]->activeSelf());
        }
        t->Dokun();
        // Dokun() was called directly and not through the driver, so a frame is run here before
        // the scene is checked.
        s.engine().step();
        EXPECT_EQ(s.driver().sceneIndex(), scenes::AnaMenu) << c.steps << " steps";
    }
}

} // namespace
} // namespace sefer::test
