// The settings that are kept: changed on the main menu's "Ayarlar" panel, carried out at once, stored,
// and carried out again at the next start; a bad stored value falls back to its default with a log line.

#include "content/purchase_looks.h"
#include "content/settings_service.h"
#include "platform/audio/audio_device.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/renderer.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "state/control_tuning.h"
#include "state/extra_keys.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

namespace sefer::test {
namespace {

namespace ayar = keys::own::ayar;

struct SettingsPanel : ::testing::Test {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver(); ///< the first run's; restart() makes a new one

    void open() {
        s.bootToMenu();
        ASSERT_TRUE(d.press("Ayarlar"));
        ASSERT_TRUE(d.isActive("AyarlarPanel"));
    }
    /// Drags a slider of the panel to `value` (the slider fires as a finger's drag would).
    void slide(const std::string& name, float value) {
        engine::GameObject* o = d.findAnywhere(name);
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<engine::ui::Slider>()->setValue(value);
        d.frames(1);
    }
    const content::SettingsService& service() { return s.engine().get<content::SettingsService>(); }
    engine::PreferenceStore& prefs() { return s.engine().get<engine::PreferenceStore>(); }
};

TEST_F(SettingsPanel, ChangesAreCarriedOutAtOnceStoredAndCarriedOutAgainAtTheNextStart) {
    open();
    slide("AnaSes", 40);
    slide("MotorSesi", 25);
    slide("DireksiyonHassasiyeti", 50);
    slide("KameraHassasiyeti", 200);
    ASSERT_TRUE(d.press("KameraTers"));
    ASSERT_TRUE(d.press("GrafikDusuk"));
    ASSERT_TRUE(d.press("EkranKontrolleri"));  // automatic -> always
    ASSERT_TRUE(d.press("VSync"));             // on -> off
    ASSERT_TRUE(d.press("KareSiniri"));        // 60 -> 120
    ASSERT_TRUE(d.press("DinamikCozunurluk")); // on -> off

    auto expectApplied = [&](const char* when) {
        engine::Engine& e = s.engine();
        const auto& audio = e.get<engine::AudioDevice>();
        EXPECT_FLOAT_EQ(audio.volume(), 0.4f) << when;
        EXPECT_FLOAT_EQ(audio.groupVolume(engine::AudioGroup::Engine), 0.25f) << when;
        EXPECT_FLOAT_EQ(audio.groupVolume(engine::AudioGroup::Effects), 1.0f) << when;
        const engine::RenderQuality& quality = e.get<engine::Renderer>().quality();
        EXPECT_EQ(e.get<engine::Renderer>().shadowMapSize(), 512) << when;
        EXPECT_FLOAT_EQ(quality.drawDistance, 250) << when;
        EXPECT_FLOAT_EQ(quality.renderScale, 0.5f) << when;
        // The null renderer's screen is 1280 × 720: half of it each way.
        EXPECT_EQ(e.get<engine::Renderer>().sceneSize(), glm::ivec2(640, 360)) << when;
        const auto& tuning = e.get<ControlTuning>();
        EXPECT_FLOAT_EQ(tuning.cameraSensitivity, 2.0f) << when;
        EXPECT_TRUE(tuning.cameraInvert) << when;
        EXPECT_FLOAT_EQ(tuning.steeringSensitivity, 0.5f) << when;
        EXPECT_EQ(service().settings().touchControls, TouchControls::Always) << when;
        EXPECT_FALSE(service().settings().vsync) << when;
        EXPECT_EQ(service().settings().frameLimit, 120) << when;
        EXPECT_FALSE(service().settings().dynamicResolution) << when;
    };
    expectApplied("at once");
    EXPECT_EQ(d.prefInt(ayar::AnaSes), 40);
    EXPECT_EQ(d.prefInt(ayar::GolgeCozunurlugu), 512);
    // The panel's captions show the settings.
    EXPECT_EQ(d.label("AnaSesYazi"), "Ana ses: %40");
    EXPECT_EQ(d.prefInt(ayar::VSync), 0);
    EXPECT_EQ(d.prefInt(ayar::KareSiniri), 120);
    EXPECT_EQ(d.prefInt(ayar::DinamikCozunurluk), 0);
    EXPECT_EQ(d.findAnywhere("KareSiniri")->getComponentInChildren<engine::ui::Text>()->text,
              "Kare sınırı: 120");
    EXPECT_EQ(d.label("YazilimCiziciNotu"), "") << "the null renderer is no software rasteriser";
    EXPECT_EQ(d.findAnywhere("GrafikDusuk")->getComponentInChildren<engine::ui::Text>()->text, "[Düşük]");
    d.frames(1);
    EXPECT_TRUE(d.findAnywhere("GrafikDusuk")->getComponent<content::ChosenLook>()->lit())
        << "the preset in use is picked out";
    EXPECT_FALSE(d.findAnywhere("GrafikYuksek")->getComponent<content::ChosenLook>()->lit());

    s.restart();
    expectApplied("at the next start");
    s.bootToMenu();
    scenario::ScenarioDriver& again = s.driver(); // the new run's driver
    ASSERT_TRUE(again.press("Ayarlar"));
    EXPECT_EQ(again.label("MotorSesiYazi"), "Motor: %25");
    EXPECT_FLOAT_EQ(again.findAnywhere("AnaSes")->getComponent<engine::ui::Slider>()->value(), 40);
}

TEST_F(SettingsPanel, TheWindowsSizeAndPlaceAreRememberedForTheNextStart) {
    s.engine().get<content::SettingsService>().rememberWindow({120, 80}, {1500, 840});
    EXPECT_EQ(d.prefInt(ayar::PencereX), 120);
    s.restart();
    const Settings& settings = service().settings();
    EXPECT_EQ(glm::ivec2(settings.windowX, settings.windowY), glm::ivec2(120, 80));
    EXPECT_EQ(glm::ivec2(settings.windowWidth, settings.windowHeight), glm::ivec2(1500, 840));
    // F11 switches to full screen; the windowed size stays for switching back.
    s.engine().get<content::SettingsService>().toggleFullScreen();
    s.engine().get<content::SettingsService>().rememberWindow({0, 0}, {1920, 1080});
    s.restart();
    EXPECT_TRUE(service().settings().fullScreen);
    EXPECT_EQ(service().settings().windowWidth, 1500);
}

TEST_F(SettingsPanel, BadStoredValuesFallBackToTheirDefaultsWithALogLine) {
    // clang-format off
    const struct { std::string_view key; int value; } bad[] = {
        {ayar::AnaSes, 140},             // above 100 %
        {ayar::EfektSesi, -5},           // below 0 %
        {ayar::GolgeCozunurlugu, 1000},  // not a size the renderer offers
        {ayar::CozunurlukOlcegi, 0},     // would draw nothing
        {ayar::TamEkran, 7},             // neither on nor off
        {ayar::EkranKontrolleri, 3},     // no such choice
        {ayar::PencereGenislik, 20},     // too small a window to play in
        {ayar::KareSiniri, 75},          // not a limit the panel offers
        {ayar::VSync, 2},                // neither on nor off
        {ayar::DinamikCozunurluk, -1},   // neither on nor off
        {ayar::ArayuzOlcegi, 300},       // larger than the panel offers
    };
    // clang-format on
    for (const auto& b : bad)
        prefs().setInt(b.key, b.value);
    prefs().setString(ayar::CizimMesafesi, "uzak"); // text where a number belongs
    prefs().setInt(ayar::MotorSesi, 30);            // a good one among them stays
    s.restart();

    const Settings& settings = service().settings();
    const Settings defaults;
    EXPECT_EQ(settings.masterVolume, defaults.masterVolume);
    EXPECT_EQ(settings.effectsVolume, defaults.effectsVolume);
    EXPECT_EQ(settings.shadowMapSize, defaults.shadowMapSize);
    EXPECT_EQ(settings.renderScale, defaults.renderScale);
    EXPECT_EQ(settings.fullScreen, defaults.fullScreen);
    EXPECT_EQ(settings.touchControls, defaults.touchControls);
    EXPECT_EQ(settings.windowWidth, defaults.windowWidth);
    EXPECT_EQ(settings.drawDistance, defaults.drawDistance);
    EXPECT_EQ(settings.uiScale, Settings::kUiScaleFromDisplay);
    EXPECT_EQ(settings.engineVolume, 30);
    EXPECT_EQ(settings.frameLimit, defaults.frameLimit);
    EXPECT_EQ(settings.vsync, defaults.vsync);
    EXPECT_EQ(settings.dynamicResolution, defaults.dynamicResolution);
    const engine::Log& log = s.engine().log();
    for (const auto& b : bad)
        EXPECT_TRUE(log.contains(std::string(b.key) + " = " + std::to_string(b.value) + " is out of range"))
            << b.key;
    EXPECT_TRUE(log.contains("AyarCizimMesafesi holds the text 'uzak'"));
}

// The UI scale a display starts with, from its height in inches (pixels over pixels per inch).
TEST(UiScaleForDisplay, SmallScreensStartLargerAndAnUnknownOneAt100) {
    // clang-format off
    const struct { glm::ivec2 pixels; float dpi; int percent; } cases[] = {
        {{1920, 1080}, 92, 100},  // a 24-inch monitor: the screens as drawn
        {{3840, 2160}, 163, 100}, // a 27-inch 4K monitor: the same height in inches
        {{2560, 1440}, 109, 100}, // a 27-inch monitor, a little taller
        {{1920, 1080}, 166, 135}, // a 13-inch laptop
        {{1280, 800}, 216, 180},  // a 7-inch handheld
        {{1280, 800}, 400, 200},  // smaller still: at most 200
        {{1920, 1080}, 0, 100},   // the display does not say
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(uiScaleForDisplay(c.pixels, c.dpi), c.percent)
            << c.pixels.x << "x" << c.pixels.y << " " << c.dpi;
}

} // namespace
} // namespace sefer::test
