// Every screen by the gamepad alone and by the keyboard alone: the focus starts on the screen's main
// action, the confirm presses it, the way back leaves; the map's markers are reached one by one, a slider
// moves with left and right, a text field takes the confirm as a tap, and the pause menu takes the focus
// from the driving.

#include "platform/input/input.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace sefer::test {
namespace {

struct Device {
    const char* name;
    const char* confirm;
    const char* back;
    const char* up;
    const char* down;
    const char* left;
    const char* right;
    const char* pause;
};

constexpr Device kPad{"Pad", "pad-a", "pad-b", "pad-up", "pad-down", "pad-left", "pad-right", "pad-start"};
constexpr Device kKeyboard{"Keyboard", "enter", "escape", "up", "down", "left", "right", "escape"};

struct Focus : ::testing::TestWithParam<Device> {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver();
    const Device& dev = GetParam();

    void SetUp() override {
        s.bootToMenu();
        // A key that does nothing here: from now on the last input is this device's, as for a player who
        // has been using it.
        ASSERT_TRUE(d.tapKey(dev.confirm == kPad.confirm ? "pad-x" : "shift"));
        d.frames(2);
    }
    engine::ui::FocusNavigator* navigator() {
        return engine::ui::FocusNavigator::current(s.engine().activeScene());
    }
    std::string focused() {
        auto* nav = navigator();
        return nav && nav->focused() ? nav->focused()->gameObject().name() : std::string("(none)");
    }
    void tap(const char* key, int frames = 3) {
        ASSERT_TRUE(d.tapKey(key)) << key;
        d.frames(frames);
    }
    void open(int scene) {
        ASSERT_TRUE(d.open(scene));
        d.frames(3);
    }
};

// One row per screen: where the focus starts, what its press does, where the way back leads.
TEST_P(Focus, EveryScreenStartsOnItsMainActionWhichTheConfirmPressesAndTheBackLeaves) {
    const struct {
        const char* what;
        int scene;
        const char* main;
        std::function<bool(scenario::ScenarioDriver&)> pressed;
        int backTo; ///< -1: the screen has no way back and stays
    } screens[] = {
        {"main menu", scenes::AnaMenu, "SefereCik",
         [](scenario::ScenarioDriver& d) { return d.sceneIndex() == scenes::RotaSecimi; }, -1},
        {"garage", scenes::Garaj, "DevamButonu",
         [](scenario::ScenarioDriver& d) { return d.sceneIndex() == scenes::FirmaSecimi; },
         scenes::RotaSecimi},
        {"company", scenes::FirmaSecimi, "DevamButonu",
         [](scenario::ScenarioDriver& d) { return d.sceneIndex() == scenes::BiletSatisi; }, scenes::Garaj},
        {"tickets", scenes::BiletSatisi, "SatisButonu",
         [](scenario::ScenarioDriver& d) { return !d.label("SonMesaj").value_or("").empty(); },
         scenes::FirmaSecimi},
        {"skins", scenes::SkinEkrani, "IndirButonu",
         [](scenario::ScenarioDriver& d) { return !d.label("Uyari").value_or("").empty(); }, scenes::AnaMenu},
        {"tutorial", scenes::Tutorial, "DokunAlani",
         [](scenario::ScenarioDriver& d) { return !d.isActive("Adim1"); }, -1},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        open(screen.scene);
        EXPECT_EQ(focused(), screen.main);
        EXPECT_TRUE(navigator()->highlightShown());
        tap(dev.confirm);
        EXPECT_TRUE(screen.pressed(d));

        open(screen.scene);
        tap(dev.back);
        EXPECT_EQ(d.sceneIndex(), screen.backTo < 0 ? screen.scene : screen.backTo);
    }
}

// The main menu's dialogs: the focus moves into the one opened, the way back closes it and the focus
// returns to the button that opened it.
TEST_P(Focus, DialogsOfTheMenuTakeTheFocusAndGiveItBack) {
    const struct {
        const char* button;
        const char* panel;
        int downs;
    } dialogs[] = {{"Terminaller", "TerminalPanel", 2}, {"Ayarlar", "AyarlarPanel", 5}};
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.button);
        open(scenes::AnaMenu);
        for (int i = 0; i < dialog.downs; ++i)
            tap(dev.down);
        ASSERT_EQ(focused(), dialog.button);
        tap(dev.confirm);
        ASSERT_TRUE(d.isActive(dialog.panel));
        const std::string inside = focused();
        EXPECT_NE(inside, dialog.button);
        tap(dev.back);
        EXPECT_FALSE(d.isActive(dialog.panel));
        EXPECT_EQ(focused(), dialog.button);
    }
}

// The route by the pad or the keys alone: the start, the destination, "Devam", the refreshment panel and
// its way back to the map.
TEST_P(Focus, TheRouteIsChosenMarkerByMarker) {
    open(scenes::RotaSecimi);
    const std::string first = focused();
    ASSERT_TRUE(first == "34" || first == "25") << first;
    tap(dev.confirm);
    tap(first == "34" ? dev.right : dev.left);
    EXPECT_EQ(focused(), first == "34" ? "25" : "34");
    tap(dev.confirm);
    ASSERT_TRUE(d.isActive("SeferPaneli"));
    EXPECT_EQ(focused(), "RotaDevamButonu");
    tap(dev.confirm);
    ASSERT_TRUE(d.isActive("IkramPanel"));
    EXPECT_EQ(focused(), "DevamButonu");
    tap(dev.back);
    EXPECT_FALSE(d.isActive("IkramPanel"));
    EXPECT_TRUE(d.isActive("RotaPanel"));
    tap(dev.back);
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
}

// In the terminal map every one of the 81 markers is reached, one after the other, with Tab or the
// direction keys; the city's panel then starts on "SATIN AL" and its × is the way back.
TEST_P(Focus, EveryMarkerOfTheTerminalMapIsReachedAndItsPanelStartsOnTheBuyButton) {
    open(scenes::AnaMenu);
    tap(dev.down);
    tap(dev.down);
    tap(dev.confirm);
    ASSERT_TRUE(d.isActive("TerminalPanel"));
    std::set<std::string> markers;
    auto* nav = navigator();
    for (engine::ui::Selectable* control : nav->reachable())
        if (control->gameObject().name().find_first_not_of("0123456789") == std::string::npos)
            markers.insert(control->gameObject().name());
    EXPECT_EQ(markers.size(), 81u);
    std::set<std::string> visited;
    for (int i = 0; i < 400 && visited.size() < markers.size(); ++i) {
        ASSERT_TRUE(d.tapKey("tab"));
        d.frames(1);
        if (markers.count(focused()))
            visited.insert(focused());
    }
    for (const std::string& m : markers)
        EXPECT_TRUE(visited.count(m)) << "marker " << m << " never had the focus";

    while (focused() != "6")
        tap("tab", 1);
    tap(dev.confirm);
    EXPECT_EQ(focused(), "SatinAlButonu");
    EXPECT_EQ(nav->focused()->gameObject().parent()->parent()->name(), "6");
    tap(dev.back);
    EXPECT_EQ(focused(), "6");
    EXPECT_TRUE(d.isActive("TerminalPanel"));
}

// The ticket price slider moves by a step with left and right, holding repeats after a delay.
TEST_P(Focus, ASliderMovesWithLeftAndRightAndRepeatsWhileHeld) {
    open(scenes::BiletSatisi);
    tap(dev.up);
    auto* slider = dynamic_cast<engine::ui::Slider*>(navigator()->focused());
    ASSERT_NE(slider, nullptr) << focused();
    const float before = slider->value();
    tap(dev.left);
    const float stepDown = before - slider->value();
    EXPECT_GT(stepDown, 0);
    tap(dev.right);
    EXPECT_FLOAT_EQ(slider->value(), before);
    // Held: one step at once, none during the delay, then one per interval.
    ASSERT_TRUE(d.holdKey(dev.right, true));
    d.frames(1);
    EXPECT_FLOAT_EQ(slider->value(), before + stepDown);
    d.wait(0.3);
    EXPECT_FLOAT_EQ(slider->value(), before + stepDown);
    d.wait(0.5);
    EXPECT_GE(slider->value(), before + 4 * stepDown);
    ASSERT_TRUE(d.holdKey(dev.right, false));
}

// The address field: the confirm starts the editing, the keys type, and the field gives the focus back.
TEST_P(Focus, ATextFieldTakesTheConfirmAsATap) {
    open(scenes::SkinEkrani);
    tap(dev.up);
    auto* field = dynamic_cast<engine::ui::InputField*>(navigator()->focused());
    ASSERT_NE(field, nullptr) << focused();
    tap(dev.confirm);
    EXPECT_TRUE(field->isFocused());
    ASSERT_TRUE(d.type(field->gameObject().name(), "abc"));
    EXPECT_EQ(field->text(), "abc");
    // The keyboard's Enter ends it inside the field; the pad's B does the same from the pad.
    tap(dev.confirm == kPad.confirm ? "pad-b" : "enter");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(d.sceneIndex(), scenes::SkinEkrani);
    EXPECT_EQ(focused(), field->gameObject().name());
}

// In a city the keys and the pad drive; the pause menu takes the focus, its way back carries on, and
// "Ana Menü" asks first with the focus on "Hayır".
TEST_P(Focus, ThePauseMenuTakesTheFocusFromTheDriving) {
    ASSERT_TRUE(d.open("34"));
    d.frames(5);
    EXPECT_EQ(navigator()->focused(), nullptr);
    tap(dev.pause);
    ASSERT_TRUE(s.engine().paused());
    EXPECT_EQ(focused(), "DuraklatmaDevam");
    tap(dev.back);
    EXPECT_FALSE(s.engine().paused());

    tap(dev.pause);
    tap(dev.down);
    tap(dev.down);
    EXPECT_EQ(focused(), "DuraklatmaAnaMenu");
    tap(dev.confirm);
    EXPECT_TRUE(d.isActive("AnaMenuSorusu"));
    EXPECT_EQ(focused(), "AnaMenuHayir");
    tap(dev.back);
    EXPECT_FALSE(d.isActive("AnaMenuSorusu"));
    EXPECT_EQ(focused(), "DuraklatmaAnaMenu");
    tap(dev.up);
    tap(dev.up);
    tap(dev.confirm);
    EXPECT_FALSE(s.engine().paused());
    EXPECT_EQ(d.sceneIndex(), s.engine().catalogue().indexOf("34"));
}

INSTANTIATE_TEST_SUITE_P(Devices, Focus, ::testing::Values(kPad, kKeyboard),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sefer::test
