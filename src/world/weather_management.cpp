/*
 * Feeds one hour-based brightness to both sky and sun each frame.
 */
#include "world/weather_management.h"

#include "platform/render/light.h"
#include "platform/render/material.h"

namespace sefer {

float WeatherManagement::brightness(float hour) {
    // The result is not clamped: hour 23 gives 2.
    return (hour + 1.0f) / 12.0f;
}

void WeatherManagement::update() {
    const float b = brightness(saat);
    if (skyboxMaterial)
        skyboxMaterial->setFloat(kExposure, b);
    if (engine::Light* sun = directionalLight.get())
        sun->intensity = b;
}

} // namespace sefer
