// The autopilot's finger on the real main menu: a tap goes through where nothing comes up over the
// control, and where a dialog opens over it as the finger comes down the finger slides off, so that the
// dialog's own control under it (as the question's "Evet" lies under the trip result's "Devam Et") is not
// pressed in its place.

#include "autopilot/hand.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "state/menu_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

namespace sefer::autopilot::test {
namespace {

constexpr const char* kSettings = "AyarlarPanel";

TEST(Hand, ADialogThatOpensOverTheControlAsTheFingerComesDownTakesNoTap) {
    for (const bool dialogOpens : {false, true}) {
        SCOPED_TRACE(dialogOpens ? "the settings open as the finger comes down" : "nothing comes up");
        sefer::test::Scenario s;
        s.bootToMenu();
        scenario::ScenarioDriver& d = s.driver();
        if (d.isActive(menu_screen::TutorialHayir)) {
            ASSERT_TRUE(d.press(menu_screen::TutorialHayir));
        }
        bool opened = false;
        d.setFrameStep([&] {
            // In the frame of the finger's touch, before the game looks at it.
            if (dialogOpens && !opened)
                if (engine::GameObject* o = s.engine().activeScene().find("Ayarlar"))
                    opened = o->getComponent<engine::ui::Button>()->click();
            s.engine().step();
        });
        Hand hand(d);
        const scenario::StepResult tapped = hand.tap(menu_screen::SefereCik);
        d.frames(2);
        EXPECT_EQ(bool(tapped), !dialogOpens) << tapped.message;
        EXPECT_EQ(opened, dialogOpens);
        EXPECT_EQ(d.sceneIndex(), dialogOpens ? scenes::AnaMenu : scenes::RotaSecimi);
        if (dialogOpens) {
            EXPECT_NE(tapped.message.find("covered as the finger came down"), std::string::npos)
                << tapped.message;
            EXPECT_TRUE(d.isActive(kSettings)) << "nothing under the finger on the dialog was pressed";
        }
    }
}

} // namespace
} // namespace sefer::autopilot::test
