#include "content/scene_look.h"

#include "platform/core/scene.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "world/weather_management.h"

namespace sefer::content {

std::shared_ptr<engine::Material> litMaterial(glm::vec4 colour) {
    auto m = engine::Material::create(engine::ShaderKind::Standard);
    m->setColor(colour);
    return m;
}

void addSkyAndSun(engine::Scene& scene, glm::vec3 sunEuler, const Daylight& daylight) {
    auto& look = scene.system<engine::RenderSettings>();
    auto sky = engine::Material::create(engine::ShaderKind::Skybox);
    sky->setColor("_SkyTint", {0.33f, 0.55f, 0.86f, 1});
    sky->setColor("_HorizonColor", {0.80f, 0.87f, 0.93f, 1});
    sky->setColor("_GroundColor", {0.45f, 0.47f, 0.42f, 1});
    look.skybox = sky;
    look.fog = true;
    // The air and the shadows darken with the sky; at night a blue floor of light is left, as under a
    // city sky, enough for the road's lines, the kerbs and the bays to read without a lamp.
    const float day = glm::clamp(daylight.brightness, 0.0f, 1.0f);
    look.fogColor = glm::mix(glm::vec4{0.05f, 0.06f, 0.10f, 1}, glm::vec4{0.80f, 0.86f, 0.92f, 1}, day);
    look.ambientLight = glm::mix(glm::vec3{0.20f, 0.22f, 0.30f}, glm::vec3{0.42f, 0.45f, 0.50f}, day);
    scene.system<SceneDaylight>().light = daylight;

    engine::GameObject& sun = scene.createObject("Gunes");
    sun.transform().setEulerAngles(sunEuler);
    auto& light = sun.addComponent<engine::Light>();
    look.sun = engine::Ref<engine::Light>(&light);

    auto& weather = scene.createObject("Hava").addComponent<WeatherManagement>();
    weather.skyboxMaterial = sky;
    weather.directionalLight = engine::Ref<engine::Light>(&light);
    weather.saat = daylight.saat;
}

} // namespace sefer::content
