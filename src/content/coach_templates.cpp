#include "content/coach_templates.h"
#include "content/coach_body.h"
#include "content/livery_layout.h"
#include "content/scene_look.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_system.h"
#include "platform/core/transform.h"
#include "platform/media/image.h"
#include "platform/render/image_sampler.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "state/scene_contract.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace sefer::content {

using engine::GameObject;

namespace {

constexpr int kLiveryWidth = livery::kWidth;
constexpr int kLiveryHeight = livery::kHeight;
/// How far the tyre sits in from the wheel collider's centre, so that it stands inside the arch.
constexpr float kTyreInset = 0.07f;

/// The meshes and the plain materials of the coaches of one scene, made once per model and shared by
/// every copy, so that the traffic's coaches of a model draw their glass, trim, lamps and wheels together.
/// Filled by the scene's builder (on its thread) and later by spawns on the main thread, never at once.
class CoachParts : public engine::SceneSystem {
public:
    explicit CoachParts(engine::Scene&) {}

    const CoachMeshes& meshes(const CoachModel& model, CoachUse use) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto key = std::make_pair(std::string(model.name), use);
        auto it = m_meshes.find(key);
        if (it == m_meshes.end())
            it = m_meshes.emplace(key, makeCoachMeshes(model, use)).first;
        return it->second;
    }
    /// Lit white, so that the vertices' colours show as they are.
    std::shared_ptr<engine::Material> plain() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_plain)
            m_plain = litMaterial(glm::vec4(1));
        return m_plain;
    }
    /// The lenses; lit as well where the scene's night lights the traffic's lamps.
    std::shared_ptr<engine::Material> lenses(bool lit) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        auto& slot = m_lenses[lit ? 1 : 0];
        if (!slot) {
            slot = engine::Material::create(engine::ShaderKind::Standard);
            slot->setMainTexture(lampPalette());
            if (lit) {
                slot->setTexture("_EmissionMap", lampGlowPalette());
                slot->enableKeyword("_EMISSION");
            }
        }
        return slot;
    }
    std::shared_ptr<engine::Material> tyre() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_tyre)
            m_tyre = litMaterial({0.08f, 0.08f, 0.09f, 1});
        return m_tyre;
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<std::string, CoachUse>, CoachMeshes> m_meshes;
    std::shared_ptr<engine::Material> m_plain;
    std::array<std::shared_ptr<engine::Material>, 2> m_lenses;
    std::shared_ptr<engine::Material> m_tyre;
};

engine::MeshRenderer& part(GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, bool castsShadow = false) {
    GameObject& o = parent.scene().createObject(name, &parent);
    auto& r = o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    // The body's shadow stands for the small parts laid on it.
    r.castShadows = castsShadow;
    return r;
}

void addWheels(GameObject& coach, const CoachModel& model, const CoachMeshes& meshes, CoachParts& parts) {
    GameObject& wheels = coach.scene().createObject("Tekerlekler", &coach);
    // Each wheel is an unturned pivot at the wheel's centre, so that a wheel collider's pose can be
    // handed to it as it is; the tyre under it sits a little inwards along the axle, inside its arch, with
    // the rim on its outer face.
    for (const glm::vec3& centre : wheelCentres(model)) {
        GameObject& wheel = wheels.scene().createObject("Teker", &wheels);
        wheel.transform().setLocalPosition(centre);
        const float outwards = centre.x < 0 ? -1.0f : 1.0f;
        GameObject& tyre = wheel.scene().createObject("Lastik", &wheel);
        tyre.transform().setLocalPosition({-outwards * kTyreInset, 0, 0});
        tyre.addComponent<engine::MeshRenderer>(meshes.tyre, parts.tyre());
        GameObject& rim = wheel.scene().createObject("Jant", &tyre);
        if (outwards < 0)
            rim.transform().setLocalEulerAngles({0, 180, 0});
        rim.addComponent<engine::MeshRenderer>(meshes.rim, parts.plain()).castShadows = false;
    }
}

} // namespace

std::vector<glm::vec3> wheelCentres(const CoachModel& s) {
    const float front = s.length / 2 - 2.5f;
    std::vector<float> axles{front};
    // A second rear axle stands behind the first, as on the three-axle coaches.
    for (int i = 0; i < s.rearAxles; ++i)
        axles.push_back(front - s.wheelbase - 1.35f * float(i));
    std::vector<glm::vec3> out;
    for (const float z : axles)
        for (const float x : {-s.width / 2 + 0.1f, s.width / 2 - 0.1f})
            out.push_back({x, kCoachWheelRadius, z});
    return out;
}

std::shared_ptr<engine::Texture> makeDefaultLivery(const CoachModel& coachModel) {
    // Every traffic coach paints one: the few colours are turned into texels once, not texel by texel.
    const engine::Rgba body = engine::toRgba(coachModel.companyColour);
    const engine::Rgba stripe = engine::toRgba(coachModel.stripe);
    const engine::Rgba headlamp = engine::toRgba({1.0f, 0.97f, 0.82f, 1});
    const engine::Rgba taillamp = engine::toRgba({0.85f, 0.10f, 0.08f, 1});
    engine::Image image = engine::Image::filled(kLiveryWidth, kLiveryHeight, body);
    const int sideBottom = kLiveryHeight / 2;
    for (int y = 0; y < kLiveryHeight; ++y)
        for (int x = 0; x < kLiveryWidth; ++x) {
            const engine::Rgba* colour = &body;
            // On both sides a stripe runs along the lower body, under the windows.
            const int v = y - sideBottom;
            if (y >= sideBottom && v >= 12 && v < 20)
                colour = &stripe;
            // Front and back: a stripe at bumper height, and the lamps in the front's corners.
            if (y < sideBottom && y >= 8 && y < 12)
                colour = &stripe;
            const bool corner =
                x % (kLiveryWidth / 2) < 14 || x % (kLiveryWidth / 2) >= kLiveryWidth / 2 - 14;
            if (y < sideBottom && y >= 14 && y < 20 && corner)
                colour = x < kLiveryWidth / 2 ? &headlamp : &taillamp;
            if (colour != &body)
                image.setPixel(x, kLiveryHeight - 1 - y, *colour);
        }
    auto texture = engine::Texture::fromImage(std::move(image));
    texture->name = std::string(coachModel.name);
    return texture;
}

GameObject& buildCoach(engine::Scene& scene, const CoachModel& coachModel, GameObject* parent, CoachUse use) {
    CoachParts& parts = scene.system<CoachParts>();
    const CoachMeshes& meshes = parts.meshes(coachModel, use);
    GameObject& coach = scene.createObject(std::string(coachModel.name), parent);
    auto paint = engine::Material::create(engine::ShaderKind::Standard);
    paint->setMainTexture(makeDefaultLivery(coachModel));
    engine::MeshRenderer& body = part(coach, std::string(names::Govde), meshes.body, paint, true);
    GameObject& glass = scene.createObject("Camlar", &coach);
    part(glass, "YanCam", meshes.sideGlass, parts.plain());
    part(glass, "OnCam", meshes.windscreen, parts.plain());
    addWheels(coach, coachModel, meshes, parts);
    part(coach, std::string(names::Yama), meshes.patch, litMaterial(coachModel.companyColour));
    // The trim and the lamps hang under the body, so that the coach keeps its four parts.
    part(body.gameObject(), "Donanim", meshes.trim, parts.plain());
    // A shown coach's lamps glow through the scene's night; a driven one's wait for its own switch.
    const auto* daylight = scene.findSystem<SceneDaylight>();
    const bool night = use == CoachUse::Shown && daylight && daylight->light.lampsOn;
    part(body.gameObject(), "Lambalar", meshes.lamps, parts.lenses(night));
    return coach;
}

} // namespace sefer::content
