/*
 * Paints a coach through compose(), which awake() calls once a livery is picked and FirmaSec()
 * calls on each choice. lookup() swaps the livery by name; compose() then copies the reference
 * materials, puts the livery and its key colour on the copies, and hands them to the renderer
 * slots, body children and picture. It recognises its slots by mainMaterial and ColorMaterial, so
 * these must describe what the renderer shows at that moment. update() relies on the slot index
 * that compose() leaves behind.
 */
#include "garage/mapper.h"

#include "garage/skin_library.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/scene_contract.h"

#include <glm/geometric.hpp>

namespace sefer {

namespace {

// Compared with a squared length, so colours match within about 0.00001; neighbouring 8-bit steps
// differ by 1/255, about 0.0039, and stay apart.
constexpr float kAyniRenk = 1e-10f;
constexpr std::size_t kGovdeParcalari = 3;
constexpr std::size_t kYamaSirasi = 3;

bool ayniRenk(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d) < kAyniRenk;
}

void giydir(engine::GameObject& o, const std::shared_ptr<engine::Material>& material) {
    if (auto* renderer = o.getComponent<engine::MeshRenderer>())
        renderer->setMaterial(material);
}

} // namespace

// compose() has to run before the last two assignments: it finds the slots by the texture and
// colour of the old materials, which the renderer still shows. A name that no livery has is stored
// all the same, and the coach is repainted with the livery it already holds.
void Mapper::FirmaSec(const std::string& skinAdi) {
    prefsOf(*this).setString(keys::SecilenFirma, skinAdi);
    lookup(skinAdi);
    compose();
    mainMaterial = mat;
    ColorMaterial = m_colourMaterial;
}

void Mapper::FarAcKapa() {
    far = !far;
}

void Mapper::lookup(const std::string& name) {
    const SkinLibrary::Skins* list = skinLibraryOf(engine()).listOf(otobusMarka);
    if (!list)
        return;
    for (const auto& texture : *list)
        if (texture && texture->name == name)
            skin = texture;
}

void Mapper::awake() {
    if (galeri)
        return;
    if (isPlayer) {
        auto& prefs = prefsOf(*this);
        // The saved choice indexes the designs; one the coach does not have leaves its tyres as they are.
        const std::int32_t t = prefs.getInt(keys::Lastik);
        // With three designs the accepted choices are 0, 1 and 2.
        if (lastik && t >= 0 && std::size_t(t) < lastikler.size())
            lastik->setMainTexture(lastikler[std::size_t(t)]);
        if (const std::string firma = prefs.getString(keys::SecilenFirma); !firma.empty())
            lookup(firma);
    } else if (const SkinLibrary::Skins* list = skinLibraryOf(engine()).listOf(otobusMarka);
               list && !list->empty()) {
        // Every livery of the model may be drawn, the last one included.
        skin = (*list)[std::size_t(engine().random().range(0, int(list->size())))];
    }
    compose();
}

void Mapper::update() {
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer)
        return;
    const auto& slots = renderer->sharedMaterials();
    // The index comes from the last painting and the field is public, so it is checked against the
    // slots the renderer has now.
    if (mainMaterialIndex < 0 || std::size_t(mainMaterialIndex) >= slots.size() || !slots[mainMaterialIndex])
        return;
    if (slots[mainMaterialIndex]->isKeywordEnabled(kEmission) == far)
        return;
    // Only a change takes the renderer's own instances, so a coach whose lamps stay as they are costs
    // nothing per frame.
    const auto own = renderer->materials();
    if (far)
        own[mainMaterialIndex]->enableKeyword(kEmission);
    else
        own[mainMaterialIndex]->disableKeyword(kEmission);
}

glm::vec4 Mapper::renkAnahtari() const {
    if (!skin)
        return glm::vec4(1);
    auto* renderer = engine().find<engine::Renderer>();
    if (!renderer)
        return skin->getPixel(0, 0);
    const int w = skin->width();
    const int h = skin->height();
    // Through a render target, as the livery's own texels may be compressed or not readable.
    const std::shared_ptr<engine::RenderTexture> target = renderer->getTemporary(w, h, 0);
    const std::shared_ptr<engine::RenderTexture> previous = renderer->activeTarget();
    renderer->blit(*skin, *target);
    // The pixels are read from the active target, so the temporary one is made active first. The
    // earlier target is put back before the release, or later drawing would still go to the
    // temporary one.
    renderer->setActiveTarget(target);
    const std::shared_ptr<engine::Texture> copy = engine::Texture::create(w, h);
    renderer->readPixels(*copy, {0, 0, w, h});
    renderer->setActiveTarget(previous);
    renderer->releaseTemporary(target);
    return copy->getPixel(0, 0);
}

void Mapper::compose() {
    mat = mainMaterial ? engine::Material::copy(*mainMaterial) : engine::Material::create();
    mat->setMainTexture(skin);
    if (isPlayer)
        mat->setTexture(kEmissionMap, lightMapTexture);

    m_colourMaterial = ColorMaterial ? engine::Material::copy(*ColorMaterial) : engine::Material::create();
    m_colourMaterial->setColor(renkAnahtari());

    if (auto* renderer = getComponent<engine::MeshRenderer>()) {
        std::vector<std::shared_ptr<engine::Material>> slots = renderer->materials();
        mainMaterialIndex = 0;
        std::size_t colourIndex = 0;
        const auto body = mainMaterial ? mainMaterial->mainTexture() : nullptr;
        const glm::vec4 colour = ColorMaterial ? ColorMaterial->color() : glm::vec4(1);
        // There is no early exit: of several matches the last wins, and with none the index stays
        // 0. Null slots are passed over but keep their place, so i remains the renderer's own
        // numbering.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i])
                continue;
            if (slots[i]->mainTexture() == body)
                mainMaterialIndex = std::int32_t(i);
            if (ayniRenk(slots[i]->color(), colour))
                colourIndex = i;
        }
        if (!slots.empty()) {
            slots[std::size_t(mainMaterialIndex)] = mat;
            slots[colourIndex] = m_colourMaterial;
            renderer->setMaterials(std::move(slots));
        }
    }

    engine::GameObject& o = gameObject();
    for (std::size_t i = 0; i < kGovdeParcalari && i < o.childCount(); ++i)
        giydir(o.child(i), mat);
    // The count is tested first, as child 3 exists only from four children on.
    if (o.childCount() > kYamaSirasi && o.child(kYamaSirasi).name() == names::Yama)
        giydir(o.child(kYamaSirasi), m_colourMaterial);

    if (auto* picture = o.getComponent<engine::ui::Image>())
        picture->texture = skin;
}

} // namespace sefer
