/*
 * Sets up a showroom scene: sky and light, a floor with a raised disc, one painted coach on a
 * turning holder, and a camera aimed beside it. addCoachStage reads the model's name once, builds
 * that coach, puts a painter on it and hands the painter to a StageLivery on the holder. From then
 * on StageLivery compares the saved company and tyre with the last ones it saw and passes each
 * change to the painter; a change of model is not followed.
 */
#include "content/coach_stage.h"

#include "content/coach_templates.h"
#include "content/coach_trip_wiring.h"
#include "content/scene_look.h"
#include "garage/garaj_arac_dondurme.h"
#include "garage/mapper.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "state/coach_models.h"
#include "state/game_prefs.h"
#include "state/keys.h"

#include <glm/geometric.hpp>

namespace sefer::content {

using engine::GameObject;

void StageLivery::start() {
    // The painter dressed the coach with these when it was made.
    auto& prefs = prefsOf(*this);
    m_company = prefs.getString(keys::SecilenFirma);
    m_tyre = prefs.getInt(keys::Lastik);
}

// Polls the preferences and touches the painter only when a value differs from the one last seen.
// Without a painter it leaves before remembering anything, so a change made meanwhile is still
// noticed once one is set.
void StageLivery::update() {
    if (!painter)
        return;
    auto& prefs = prefsOf(*this);
    const std::string company = prefs.getString(keys::SecilenFirma);
    if (company != m_company) {
        m_company = company;
        // An emptied choice is remembered but not painted: the coach keeps its livery, and picking
        // the same company again counts as a change.
        if (!company.empty())
            painter->FirmaSec(company);
    }
    const int tyre = prefs.getInt(keys::Lastik);
    if (tyre != m_tyre) {
        m_tyre = tyre;
        // An index outside lastikler leaves the tyre as it is, but it is remembered, so it is not
        // tried again until the preference changes.
        if (painter->lastik && tyre >= 0 && tyre < static_cast<int>(painter->lastikler.size()))
            painter->lastik->setMainTexture(painter->lastikler[static_cast<std::size_t>(tyre)]);
    }
}

namespace {
constexpr glm::vec3 kEye{13.5f, 5.2f, 18.5f};
constexpr glm::vec3 kCoachMiddle{0, 1.6f, 0};
} // namespace

void aimStageCamera(GameObject& camera, glm::vec3 eye, float sideShift) {
    // Up crossed with the view direction gives the camera's right, level with the floor. From kEye
    // the view is (-13.5, -3.6, -18.5) and right is about (-0.81, 0, 0.59), so a shift of 2 aims
    // at about (-1.62, 1.6, 1.18). The eye must not stand straight above or below the middle,
    // where the cross product is zero and cannot be normalized.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), kCoachMiddle - eye));
    camera.transform().setPosition(eye);
    camera.transform().lookAt(kCoachMiddle + right * sideShift, glm::vec3(0, 1, 0));
}

CoachStage addCoachStage(engine::Scene& scene, float sideShift) {
    auto& look = scene.system<engine::RenderSettings>();
    auto sky = engine::Material::create(engine::ShaderKind::Skybox);
    sky->setColor("_SkyTint", {0.10f, 0.15f, 0.26f, 1});
    sky->setColor("_HorizonColor", {0.36f, 0.32f, 0.36f, 1});
    sky->setColor("_GroundColor", {0.08f, 0.09f, 0.12f, 1});
    look.skybox = sky;
    look.ambientLight = {0.50f, 0.52f, 0.58f};

    GameObject& sun = scene.createObject("SahneIsigi");
    sun.transform().setEulerAngles({42, -35, 0});
    auto& light = sun.addComponent<engine::Light>();
    light.intensity = 1.1f;
    look.sun = engine::Ref<engine::Light>(&light);

    GameObject& floor = scene.createObject("SahneZemini");
    floor.addComponent<engine::MeshRenderer>(engine::makePlaneMesh({120, 120}),
                                             litMaterial({0.16f, 0.17f, 0.20f, 1}));
    GameObject& disc = scene.createObject("Platform");
    disc.transform().setPosition({0, 0.06f, 0});
    disc.addComponent<engine::MeshRenderer>(engine::makeCylinderMesh(8.0f, 0.12f, 64),
                                            litMaterial({0.55f, 0.57f, 0.62f, 1}));
    GameObject& rim = scene.createObject("PlatformKenari");
    rim.transform().setPosition({0, 0.03f, 0});
    rim.addComponent<engine::MeshRenderer>(engine::makeCylinderMesh(8.5f, 0.06f, 64),
                                           litMaterial({0.976f, 0.627f, 0.141f, 1}));

    const CoachModel* model =
        findCoachModel(scene.engine().get<engine::PreferenceStore>().getString(keys::Otobus));
    if (!model)
        model = &coachModels()[0];
    GameObject& holder = scene.createObject("VitrinOtobusu");
    // The same 0.12 as the disc's height, so that the wheels stand on the disc; change the two
    // together.
    holder.transform().setPosition({0, 0.12f, 0});
    holder.transform().setEulerAngles({0, 35, 0});
    holder.addComponent<GarajAracDondurme>().yon = GarajAracDondurme::Yon::sol;
    GameObject& coach = buildCoach(scene, *model, &holder);
    // Not by the model's name: that names the company screen's livery sheets, which its classes look up.
    coach.setName("VitrinModeli");
    Mapper& painter = addCoachPainter(coach, *model);
    holder.addComponent<StageLivery>().painter = engine::Ref<Mapper>(&painter);

    // The camera looks past the coach at a point beside it, which puts the coach off the middle.
    GameObject& camera = scene.createObject("VitrinKamerasi");
    camera.addComponent<engine::Camera>().farClip = 300;
    aimStageCamera(camera, kEye, sideShift);
    return {holder, camera};
}

} // namespace sefer::content
