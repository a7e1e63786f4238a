#include "content/coach_templates.h"
#include "content/livery_layout.h"
#include "content/scene_look.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/media/image.h"
#include "platform/render/image_sampler.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "state/scene_contract.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sefer::content {

using engine::GameObject;

namespace {

constexpr float kClearance = kCoachClearance;
constexpr int kLiveryWidth = livery::kWidth;
constexpr int kLiveryHeight = livery::kHeight;
using livery::kBack;
using livery::kFront;
using livery::kLeft;
using livery::kRight;
using livery::UvRect;

class BodyBuilder {
public:
    explicit BodyBuilder(glm::vec3 centre) : m_centre(centre) {}

    /// A flat polygon (convex, in order around its edge) with per-vertex uvs; wound to face outwards.
    void face(std::vector<glm::vec3> points, std::vector<glm::vec2> uvs) {
        glm::vec3 middle(0.0f);
        for (const glm::vec3& p : points)
            middle += p;
        middle /= float(points.size());
        glm::vec3 normal = glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
        if (glm::dot(normal, middle - m_centre) < 0) {
            std::reverse(points.begin(), points.end());
            std::reverse(uvs.begin(), uvs.end());
            normal = -normal;
        }
        const auto first = std::uint32_t(m_positions.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            m_positions.push_back(points[i]);
            m_normals.push_back(normal);
            m_uvs.push_back(uvs[i]);
        }
        for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
            m_indices.push_back(first);
            m_indices.push_back(first + i);
            m_indices.push_back(first + i + 1);
        }
    }

    std::shared_ptr<engine::Mesh> finish(const std::string& name) {
        auto mesh = engine::Mesh::create(name);
        mesh->setPositions(std::move(m_positions));
        mesh->setNormals(std::move(m_normals));
        mesh->setUvs(std::move(m_uvs));
        mesh->setTriangles(std::move(m_indices));
        return mesh;
    }

private:
    glm::vec3 m_centre;
    std::vector<glm::vec3> m_positions;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uvs;
    std::vector<std::uint32_t> m_indices;
};

glm::vec2 lerpUv(const UvRect& r, float u, float v) {
    return r.min + (r.max - r.min) * glm::vec2(u, v);
}

// The side profile (z, y) from the rear bottom round to the front bottom: a box with a raked windscreen.
std::vector<glm::vec2> profile(const CoachModel& s) {
    const float rear = -s.length / 2;
    const float front = s.length / 2;
    return {{rear, kClearance},
            {rear, s.height},
            {front - 1.1f, s.height},
            {front, s.height * 0.55f},
            {front, kClearance}};
}

std::shared_ptr<engine::Mesh> makeBodyMesh(const CoachModel& s) {
    const std::vector<glm::vec2> outline = profile(s);
    const float half = s.width / 2;
    BodyBuilder body({0, s.height / 2, 0});
    const float rear = -s.length / 2;
    const float span = s.height - kClearance;
    auto sideUv = [&](const UvRect& r, glm::vec2 p, bool mirrored) {
        const float u = (p.x - rear) / s.length;
        return lerpUv(r, mirrored ? 1 - u : u, (p.y - kClearance) / span);
    };
    for (const float x : {-half, half}) {
        const bool left = x < 0;
        std::vector<glm::vec3> points;
        std::vector<glm::vec2> uvs;
        for (const glm::vec2& p : outline) {
            points.push_back({x, p.y, p.x});
            // Seen from outside, the left side runs front-to-back left to right, the right side the other
            // way.
            uvs.push_back(sideUv(left ? kLeft : kRight, p, left));
        }
        body.face(points, uvs);
    }
    // Around the profile: back, roof, windscreen, nose, floor. The front and back go to their own areas.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        const bool isBack = i == 0;
        const bool isFront = i == 2 || i == 3;
        std::vector<glm::vec2> uvs;
        if (isBack || isFront) {
            const UvRect& r = isBack ? kBack : kFront;
            const float va = (a.y - kClearance) / span;
            const float vb = (b.y - kClearance) / span;
            uvs = {lerpUv(r, 0, va), lerpUv(r, 1, va), lerpUv(r, 1, vb), lerpUv(r, 0, vb)};
        } else {
            // Roof and floor take the plain ground colour of the livery's corner.
            uvs = {{0.01f, 0.01f}, {0.02f, 0.01f}, {0.02f, 0.02f}, {0.01f, 0.02f}};
        }
        body.face({{-half, a.y, a.x}, {half, a.y, a.x}, {half, b.y, b.x}, {-half, b.y, b.x}}, uvs);
    }
    return body.finish(std::string(s.name) + " Govde");
}

GameObject& part(GameObject& parent, const std::string& name, glm::vec3 position,
                 std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    GameObject& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

void addGlass(GameObject& coach, const CoachModel& s) {
    GameObject& glass = coach.scene().createObject("Camlar", &coach);
    const auto tint = litMaterial({0.07f, 0.10f, 0.14f, 1});
    const float bandHeight = s.height * 0.28f;
    const float bandLength = s.length - 2.6f;
    part(glass, "YanCam", {0, s.height - bandHeight / 2 - 0.25f, -0.55f},
         engine::makeBoxMesh({s.width + 0.04f, bandHeight, bandLength}), tint);
    // The windscreen lies on the raked front, just proud of it.
    const glm::vec2 top{s.length / 2 - 1.1f, s.height};
    const glm::vec2 bottom{s.length / 2, s.height * 0.55f};
    const glm::vec2 along = bottom - top;
    GameObject& screen = part(glass, "OnCam", {0, (top.y + bottom.y) / 2, (top.x + bottom.x) / 2 + 0.03f},
                              engine::makeBoxMesh({s.width - 0.2f, glm::length(along) - 0.2f, 0.04f}), tint);
    screen.transform().setLocalEulerAngles({glm::degrees(-std::atan2(along.x, -along.y)), 0, 0});
    part(glass, "ArkaCam", {0, s.height - 0.75f, -s.length / 2 - 0.02f},
         engine::makeBoxMesh({s.width - 0.4f, 0.8f, 0.04f}), tint);
}

void addWheels(GameObject& coach, const CoachModel& s) {
    GameObject& wheels = coach.scene().createObject("Tekerlekler", &coach);
    const auto tyre = litMaterial({0.08f, 0.08f, 0.09f, 1});
    const auto wheelMesh = engine::makeCylinderMesh(kCoachWheelRadius, 0.32f, 18);
    // Each wheel is an unturned pivot at the wheel's centre, so that a wheel collider's pose can be
    // handed to it as it is; the tyre under it lies with its axis along the axle.
    for (const glm::vec3& centre : wheelCentres(s)) {
        GameObject& wheel = wheels.scene().createObject("Teker", &wheels);
        wheel.transform().setLocalPosition(centre);
        part(wheel, "Lastik", {0, 0, 0}, wheelMesh, tyre).transform().setLocalEulerAngles({0, 0, 90});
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

GameObject& buildCoach(engine::Scene& scene, const CoachModel& coachModel, GameObject* parent) {
    GameObject& coach = scene.createObject(std::string(coachModel.name), parent);
    auto paint = engine::Material::create(engine::ShaderKind::Standard);
    paint->setMainTexture(makeDefaultLivery(coachModel));
    part(coach, std::string(names::Govde), {0, 0, 0}, makeBodyMesh(coachModel), paint);
    addGlass(coach, coachModel);
    addWheels(coach, coachModel);
    part(coach, std::string(names::Yama), {0, kClearance + 0.35f, 0},
         engine::makeBoxMesh({coachModel.width + 0.03f, 0.18f, coachModel.length - 1.0f}),
         litMaterial(coachModel.companyColour));
    return coach;
}

} // namespace sefer::content
