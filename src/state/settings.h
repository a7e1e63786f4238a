#pragma once
// The player's settings: volumes, the window, the graphics quality, the camera and the steering, and
// whether the on-screen controls show. Kept in the preference store under keys of their own (settings
// keys in extra_keys.h), read once at start and written as the settings panel changes them. A stored value
// that is out of range, or of the wrong type, falls back to its default with a log line.

#include <glm/vec2.hpp>

#include <array>
#include <string_view>

namespace engine {
class Log;
class PreferenceStore;
} // namespace engine

namespace sefer {

/// When the on-screen driving controls are shown.
enum class TouchControls {
    Auto = 0,   ///< while the last input came from a touch screen
    Always = 1, ///< always
    Never = 2,  ///< never: keyboard and gamepad only
};

struct Settings {
    int masterVolume = 100;  ///< per cent, 0 … 100
    int effectsVolume = 100; ///< per cent: doors, brakes, chimes, the sensor, the buttons
    int engineVolume = 100;  ///< per cent: the coaches' engines and valves
    bool fullScreen = false;
    int windowWidth = 1280; ///< the window's size when not full screen
    int windowHeight = 720;
    int windowX = kUnplaced; ///< the window's last position on the desktop; kUnplaced: centred
    int windowY = kUnplaced;
    int shadowMapSize = 2048;      ///< texels on a side; 0: no shadows
    int drawDistance = 600;        ///< metres beyond which nothing is drawn
    int renderScale = 100;         ///< per cent of the window's pixels the 3D view is drawn at
    int cameraSensitivity = 100;   ///< per cent of the cameras' own drag speed
    bool cameraInvert = false;     ///< dragging up turns the camera down
    int steeringSensitivity = 100; ///< per cent of the steering input
    TouchControls touchControls = TouchControls::Auto;
    bool vsync = true;             ///< each frame waits for the display's refresh
    int frameLimit = 60;           ///< frames a second at most (one of kFrameLimits); 0: no limit
    bool dynamicResolution = true; ///< the 3D view's scale follows the frame time, down to lowestRenderScale
    int uiScale = kUiScaleFromDisplay; ///< per cent of the screens' size, 75 … 200

    static constexpr int kUiScaleFromDisplay = 0; ///< not chosen: uiScaleForDisplay decides
    static constexpr int kMinUiScale = 75;
    static constexpr int kMaxUiScale = 200;

    static constexpr int kUnplaced = -100000;

    bool operator==(const Settings&) const = default;
};

/// The graphics presets of the settings panel.
enum class GraphicsPreset { Low, Medium, High };
/// The preset's shadows, distance and scale on top of `settings`. Low keeps a software renderer
/// (llvmpipe) playable: small shadows, a short distance and the 3D view at half the width and height.
Settings withPreset(Settings settings, GraphicsPreset preset);

/// The UI scale a display of `pixels` at `dpi` pixels per inch starts with: 100 on a desktop monitor,
/// more on a small screen (a laptop's, a handheld's), where the screens' letters would come out small;
/// 100 when the display does not tell its size.
int uiScaleForDisplay(glm::ivec2 pixels, float dpi);

/// The shadow map sizes the panel offers, smallest first (0: off).
inline constexpr std::array<int, 5> kShadowMapSizes = {0, 512, 1024, 2048, 4096};
/// The frame limits the panel offers, in the order it steps through them (0: none).
inline constexpr std::array<int, 5> kFrameLimits = {30, 60, 120, 144, 0};

/// The lowest scale (per cent) dynamic resolution may draw the 3D view at: seven tenths of the chosen one,
/// not below 25 (Düşük 35–50, Orta 60–85, Yüksek 70–100); it never draws above the chosen one.
int lowestRenderScale(const Settings& settings);

/// Reads every setting; an absent key gives its default silently, a bad one its default with a warning
/// under "SETTINGS" naming the key and the value.
Settings loadSettings(const engine::PreferenceStore& prefs, engine::Log& log);
/// Writes every setting in one transaction.
void saveSettings(const Settings& settings, engine::PreferenceStore& prefs);

} // namespace sefer
