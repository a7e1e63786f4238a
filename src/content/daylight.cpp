#include "content/daylight.h"

#include "world/weather_management.h"

#include <cmath>
#include <numbers>

namespace sefer::content {

namespace {

// The sun's arc over a Turkish day, rounded: light from 05:00, highest at 12:30, gone at 20:00.
constexpr float kFirstLight = 5.0f;
constexpr float kLastLight = 20.0f;
/// Below this brightness the lamps are on: from about 18:30 to about 06:30.
constexpr float kLampsBelow = 0.45f;

} // namespace

Daylight daylightAt(float clockHour) {
    float hour = std::fmod(clockHour, 24.0f);
    if (hour < 0 || !std::isfinite(hour))
        hour = hour < 0 ? hour + 24.0f : 12.0f;
    float sun = 0;
    if (hour > kFirstLight && hour < kLastLight)
        sun = std::sin(std::numbers::pi_v<float> * (hour - kFirstLight) / (kLastLight - kFirstLight));
    Daylight light{};
    light.brightness = Daylight::kNight + (1 - Daylight::kNight) * sun;
    light.saat = 12 * light.brightness - 1;
    light.lampsOn = light.brightness < kLampsBelow;
    return light;
}

Daylight daylightOfSaat(float saat) {
    return {.brightness = WeatherManagement::brightness(saat), .saat = saat, .lampsOn = false};
}

} // namespace sefer::content
