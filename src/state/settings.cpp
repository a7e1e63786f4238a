/*
 * Turns the stored preferences into a Settings value and back. Two tables tie keys to members, so
 * loading and saving walk the same lists; settings that allow only certain values, or have a
 * special default, are handled one by one after them. Loading starts from a default Settings and
 * overwrites a member only when the stored value passes its check, so a rejected one needs no
 * repair. The remaining functions are pure calculations: the graphics presets, the floor for
 * dynamic resolution and the interface scale suggested for a display.
 */
#include "state/settings.h"

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "state/extra_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace sefer {

namespace {

namespace ayar = keys::own::ayar;

/// One integer setting: where it lives in Settings, its key and what it may hold.
struct IntField {
    std::string_view key;
    // Pointer to member: the loops read and write it as settings.*f.field, so a new plain integer
    // setting needs only a row in the table. Both bounds below are inclusive.
    int Settings::*field;
    int min;
    int max;
};

struct BoolField {
    std::string_view key;
    bool Settings::*field;
};

// clang-format off
constexpr IntField kIntFields[] = {
    {ayar::AnaSes,                &Settings::masterVolume,        0,     100},
    {ayar::EfektSesi,             &Settings::effectsVolume,       0,     100},
    {ayar::MotorSesi,             &Settings::engineVolume,        0,     100},
    {ayar::PencereGenislik,       &Settings::windowWidth,         640,   16384},
    {ayar::PencereYukseklik,      &Settings::windowHeight,        360,   16384},
    {ayar::PencereX,              &Settings::windowX,             -32768, 32768},
    {ayar::PencereY,              &Settings::windowY,             -32768, 32768},
    {ayar::CizimMesafesi,         &Settings::drawDistance,        100,   3000},
    {ayar::CozunurlukOlcegi,      &Settings::renderScale,         25,    100},
    {ayar::KameraHassasiyeti,     &Settings::cameraSensitivity,   10,    400},
    {ayar::DireksiyonHassasiyeti, &Settings::steeringSensitivity, 25,    200},
};
// These are stored as the integers 0 and 1, so they have no bounds of their own; loading rejects
// any other number.
constexpr BoolField kBoolFields[] = {
    {ayar::TamEkran,          &Settings::fullScreen},
    {ayar::KameraTers,        &Settings::cameraInvert},
    {ayar::VSync,             &Settings::vsync},
    {ayar::DinamikCozunurluk, &Settings::dynamicResolution},
};
// clang-format on

/// The integer stored under `key`, or nothing (with a warning when something else is stored there).
std::optional<int> storedInt(const engine::PreferenceStore& prefs, std::string_view key, engine::Log& log) {
    const engine::PreferenceValue* value = prefs.find(key);
    if (!value)
        return std::nullopt;
    if (const auto* number = std::get_if<std::int32_t>(value))
        return *number;
    // Whatever is not an int32 is taken as a string here; a third type in the variant would make
    // std::get throw.
    log.warning("SETTINGS", std::string(key) + " holds the text '" + std::get<std::string>(*value) +
                                "' instead of a number: its default is used");
    return std::nullopt;
}

// Only logs. The default survives because the caller then leaves the member unassigned.
void fallBack(engine::Log& log, std::string_view key, int value, int fallback) {
    log.warning("SETTINGS", std::string(key) + " = " + std::to_string(value) +
                                " is out of range: the default " + std::to_string(fallback) + " is used");
}

} // namespace

int lowestRenderScale(const Settings& settings) {
    // Multiplying before dividing keeps the integer result close: 50 gives 350 / 10 = 35, while 30
    // gives 21 and is raised to 25.
    return std::max(25, settings.renderScale * 7 / 10);
}

// Works on its own copy, so the caller's settings change only if the result is assigned. Members
// not named in the switch, such as the volumes and the window, pass through untouched.
Settings withPreset(Settings settings, GraphicsPreset preset) {
    switch (preset) {
    case GraphicsPreset::Low:
        settings.shadowMapSize = 512;
        settings.drawDistance = 250;
        // Half the width and height: on a software rasteriser of two cores a fifth more frames than at two
        // thirds, while the shadows stay.
        settings.renderScale = 50;
        break;
    case GraphicsPreset::Medium:
        settings.shadowMapSize = 1024;
        settings.drawDistance = 450;
        settings.renderScale = 85;
        break;
    case GraphicsPreset::High:
        settings.shadowMapSize = 2048;
        settings.drawDistance = 800;
        settings.renderScale = 100;
        break;
    }
    return settings;
}

int uiScaleForDisplay(glm::ivec2 pixels, float dpi) {
    // Written as a negation so that a NaN dpi is caught too, since any comparison with NaN is
    // false. It also keeps the division and the square root below away from zero and negative
    // heights.
    if (!(dpi > 0) || pixels.y <= 0)
        return 100;
    // The screens are drawn for the height of a 24-inch monitor (11.8 inches); a smaller screen shows
    // them smaller, and is also seen from nearer, hence the square root.
    constexpr float kDesktopHeight = 11.8f;
    const float height = float(pixels.y) / dpi;
    const float scale = 100.0f * std::sqrt(kDesktopHeight / height);
    // Rounds to the nearest step of 5. With 1080 pixels at 160 dpi the height is 6.75 inches, the
    // scale about 132.2, and the result 130. The clamp then keeps large monitors at 100, never
    // smaller.
    const int rounded = int(std::lround(scale / 5.0f)) * 5;
    return std::clamp(rounded, 100, Settings::kMaxUiScale);
}

Settings loadSettings(const engine::PreferenceStore& prefs, engine::Log& log) {
    Settings settings;
    // A second, untouched copy, so that the warnings can name the default.
    const Settings defaults;
    for (const IntField& f : kIntFields)
        if (const auto value = storedInt(prefs, f.key, log)) {
            if (*value >= f.min && *value <= f.max)
                settings.*f.field = *value;
            else
                fallBack(log, f.key, *value, defaults.*f.field);
        }
    for (const BoolField& f : kBoolFields)
        if (const auto value = storedInt(prefs, f.key, log)) {
            if (*value == 0 || *value == 1)
                settings.*f.field = *value == 1;
            else
                fallBack(log, f.key, *value, defaults.*f.field ? 1 : 0);
        }
    if (const auto value = storedInt(prefs, ayar::GolgeCozunurlugu, log)) {
        // Membership in the offered list, not a range: 1500 lies between two sizes but is refused.
        if (std::find(kShadowMapSizes.begin(), kShadowMapSizes.end(), *value) != kShadowMapSizes.end())
            settings.shadowMapSize = *value;
        else
            fallBack(log, ayar::GolgeCozunurlugu, *value, defaults.shadowMapSize);
    }
    if (const auto value = storedInt(prefs, ayar::KareSiniri, log)) {
        if (std::find(kFrameLimits.begin(), kFrameLimits.end(), *value) != kFrameLimits.end())
            settings.frameLimit = *value;
        else
            fallBack(log, ayar::KareSiniri, *value, defaults.frameLimit);
    }
    // A refused value leaves uiScale at kUiScaleFromDisplay. That marker is 0, below the minimum
    // of 75, so it would itself be refused if it were stored; saving therefore leaves it out.
    if (const auto value = storedInt(prefs, ayar::ArayuzOlcegi, log)) {
        if (*value >= Settings::kMinUiScale && *value <= Settings::kMaxUiScale)
            settings.uiScale = *value;
        else
            log.warning("SETTINGS", std::string(ayar::ArayuzOlcegi) + " = " + std::to_string(*value) +
                                        " is out of range: the display's own scale is used");
    }
    if (const auto value = storedInt(prefs, ayar::EkranKontrolleri, log)) {
        // Checked before the cast, so that the enum only ever holds one of its three named values.
        if (*value >= 0 && *value <= 2)
            settings.touchControls = TouchControls(*value);
        else
            fallBack(log, ayar::EkranKontrolleri, *value, int(defaults.touchControls));
    }
    return settings;
}

void saveSettings(const Settings& settings, engine::PreferenceStore& prefs) {
    prefs.transaction([&] {
        // kUnplaced (-100000) lies outside the window position's range and would bring a warning
        // at the next load, so it is not written. Skipping it leaves the key as the store has it.
        for (const IntField& f : kIntFields)
            if (settings.*f.field != Settings::kUnplaced)
                prefs.setInt(f.key, settings.*f.field);
        for (const BoolField& f : kBoolFields)
            prefs.setInt(f.key, settings.*f.field ? 1 : 0);
        prefs.setInt(ayar::GolgeCozunurlugu, settings.shadowMapSize);
        prefs.setInt(ayar::EkranKontrolleri, int(settings.touchControls));
        prefs.setInt(ayar::KareSiniri, settings.frameLimit);
        if (settings.uiScale != Settings::kUiScaleFromDisplay)
            prefs.setInt(ayar::ArayuzOlcegi, settings.uiScale);
    });
}

} // namespace sefer
