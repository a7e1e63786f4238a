#pragma once
// The time of day: every frame it sets the sky's _Exposure and the sun light's intensity to
// (saat + 1) / 12, so hour 11 is full daylight. A scene component; the scene sets or animates saat.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>

namespace engine {
class Light;
class Material;
} // namespace engine

namespace sefer {

class WeatherManagement : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> skyboxMaterial; ///< the sky; its float "_Exposure" is driven
    engine::Ref<engine::Light> directionalLight;      ///< the sun; its intensity is driven
    float saat = 0;                                   ///< hour of the day

    static constexpr const char* kExposure = "_Exposure";

    const char* typeName() const override { return "WeatherManagement"; }

    /// The brightness that hour gives the sky and the sun.
    static float brightness(float saat);

protected:
    /// The brightness update; a missing sky or light is left out.
    void update() override;
};

} // namespace sefer
