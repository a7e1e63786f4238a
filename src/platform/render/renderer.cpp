/*
 * Turns a scene into draw lists, one view per camera, and passes them to a backend; beside that it
 * keeps a pool of temporary render targets. In render(), dirty static batches are rebuilt,
 * renderers are gathered once into instances with world matrices and bounds, and each camera in
 * depth order then gets a view culled and sorted from those shared instances. Overlay passes fill
 * a single 2D list, drawn after the views. One view object serves every camera, so the static
 * casters written before the camera loop must survive each buildView. endFrame() advances the
 * frame count by which idle pool targets age.
 */
#include "platform/render/renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_backend.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_backend.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/static_batch.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

/// A free temporary target is kept this many frames for the next request of its size (5 s at 60 fps).
constexpr std::uint64_t kPoolKeepFrames = 300;

/// A lamp's light is faded out over this many metres before it drops out of a view's choice, so that a
/// lamp coming into the choice or leaving it brightens or dims rather than flicks on or off.
constexpr float kLightFadeMetres = 20;

// The light named in the settings wins if it is still alive, enabled and not a lamp; otherwise the
// first directional light in order of enabling. The named light needs its own enabled test because
// the settings can go on pointing at a light that has left the registry. Null means the view has
// no sun.
const Light* pickSun(Scene& scene, const RenderRegistry& registry) {
    if (const auto* settings = scene.findSystem<RenderSettings>())
        if (const Light* sun = settings->sun.get(); sun && sun->isActiveAndEnabled() && !sun->isLocal())
            return sun;
    for (const Light* light : registry.lights())
        if (!light->isLocal())
            return light;
    return nullptr;
}

} // namespace

// Matches by lower-cased substring, since drivers add versions and bit widths around the name:
// "llvmpipe (LLVM 15.0.6, 256 bits)" matches "llvmpipe". An empty string, as the null backend
// reports, gives false.
bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 may be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

// The backend must not be null: its name is read here at once.
Renderer::Renderer(Log& log, std::unique_ptr<RenderBackend> backend)
    : m_log(log), m_backend(std::move(backend)) {
    m_log.info("RENDER", std::string("renderer backend: ") + m_backend->name());
}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::createNull(Log& log, glm::ivec2 screenSize) {
    return std::make_unique<Renderer>(log, std::make_unique<NullBackend>(screenSize));
}

// A backend that reports itself not ready is destroyed on return, and the caller gets null instead
// of a renderer.
std::unique_ptr<Renderer> Renderer::createGl(Log& log, Window& window) {
    auto backend = std::make_unique<GlBackend>(log, window);
    if (!backend->ready())
        return nullptr;
    return std::make_unique<Renderer>(log, std::move(backend));
}

// Keeps m_overlays sorted by layer. A null pass or one already registered is ignored, so adding it
// again with another layer leaves the old layer in force; remove it first to move it.
void Renderer::addOverlay(OverlayPass* pass, int layer) {
    if (!pass || std::any_of(m_overlays.begin(), m_overlays.end(),
                             [pass](const Overlay& o) { return o.pass == pass; }))
        return;
    // upper_bound finds the place after all passes of the same layer: with layers 0, 0, 5 a new
    // pass on layer 0 goes in at index 2, above the earlier two and below the 5.
    const auto after = std::upper_bound(m_overlays.begin(), m_overlays.end(), layer,
                                        [](int l, const Overlay& o) { return l < o.layer; });
    m_overlays.insert(after, Overlay{pass, layer});
}

void Renderer::removeOverlay(OverlayPass* pass) {
    std::erase_if(m_overlays, [pass](const Overlay& o) { return o.pass == pass; });
}

// Computes each renderer's matrix and world bounds once per frame, for all cameras to share.
// Renderers without a mesh or vertices stop here, which is why buildView and gatherStaticCasters
// dereference the mesh without a test.
void Renderer::gatherInstances(const std::vector<MeshRenderer*>& renderers) {
    m_instances.clear();
    for (MeshRenderer* r : renderers) {
        if (!r->mesh() || r->mesh()->positions().empty())
            continue;
        // A merged renderer is drawn by its static batches, unless batching is off.
        const bool batch = r->gameObject().getComponent<StaticBatch>() != nullptr;
        // Exactly one form of merged geometry gets through: with batching on, the merged renderers
        // are skipped and the batch object draws; with it off, the batch object is skipped and the
        // merged renderers draw themselves. Letting both through would draw the same surfaces
        // twice.
        if (m_staticBatching ? r->batched() : batch)
            continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        const Bounds bounds = r->mesh()->bounds().transformed(model);
        // The length of the extents is the radius of a sphere around the whole box, used for the
        // distance tests. The last value marks what never moves, so its shadow goes to the static
        // casters and not to the moving ones.
        m_instances.push_back({r, model, bounds, glm::length(bounds.extents), batch || r->batched()});
    }
}

// Fills the view for one camera from the instances gathered this frame. It resets what it writes
// but leaves view.staticCasters alone, since render() fills that list once for all cameras.
void Renderer::buildView(const Camera& camera, Scene& scene, RenderView& view) {
    view.target = camera.targetTexture.get();
    const glm::ivec2 targetSize =
        view.target ? glm::ivec2(view.target->width(), view.target->height()) : sceneSize();
    view.viewport = camera.pixelRect(targetSize);
    // A viewport of no height would divide by zero; such a view gets aspect 1 here and is dropped
    // by render() before drawing.
    const float aspect = view.viewport.w > 0 ? float(view.viewport.z) / float(view.viewport.w) : 1.0f;
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix(aspect);
    view.eye = camera.transform().position();
    view.clear = camera.clearFlags;
    view.background = camera.backgroundColor;
    view.opaque.clear();
    view.transparent.clear();
    view.shadowCasters.clear();

    const RenderSettings* settings = scene.findSystem<RenderSettings>();
    view.sky = nullptr;
    if (camera.clearFlags == ClearMode::Skybox && settings && settings->skybox &&
        settings->skybox->shader() == ShaderKind::Skybox)
        view.sky = settings->skybox.get();
    view.ambient = settings ? settings->ambientLight : RenderSettings::defaultAmbient();
    view.fog = {};
    if (settings && settings->fog)
        view.fog = {true,
                    settings->fogMode,
                    glm::vec3(settings->fogColor),
                    settings->fogDensity,
                    settings->fogStartDistance,
                    settings->fogEndDistance};
    view.shadowDistance = settings ? settings->shadowDistance : 120.0f;
    view.shadowMapSize = m_shadowMapSize;
    // No limit becomes infinity, so the comparisons below need no special case and the min leaves
    // the shadow distance as the settings have it.
    const float drawDistance = m_quality.drawDistance > 0 ? m_quality.drawDistance : INFINITY;
    view.shadowDistance = std::min(view.shadowDistance, drawDistance);

    const auto& registry = scene.system<RenderRegistry>();
    view.sun = {};
    if (const Light* sun = pickSun(scene, registry)) {
        view.sun.present = true;
        view.sun.direction = glm::normalize(sun->direction());
        view.sun.color = glm::vec3(sun->color) * std::max(sun->intensity, 0.0f);
        // Any one of these turns the sun's shadows off: its own mode, no intensity, or a shadow
        // map size of 0. With shadows off, no moving casters are collected below.
        view.sun.shadows = sun->shadows != ShadowMode::None && sun->intensity > 0 && m_shadowMapSize > 0;
        view.sun.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
        view.sun.shadowBias = sun->shadowBias;
    }

    // Needs the matrices set above; chooseLights also reads view.eye, so both must be filled
    // before this point.
    const Frustum frustum = Frustum::fromMatrix(view.projection * view.view);
    chooseLights(registry, frustum, drawDistance, view);
    for (const Instance& inst : m_instances) {
        const MeshRenderer& r = *inst.renderer;
        const int layer = r.gameObject().layer();
        // The range test comes first because shifting by a negative or too large count is
        // undefined. A layer outside 0 … 31 is thus seen by no camera.
        if (layer < 0 || layer > 31 || !((camera.cullingMask >> layer) & 1u)) {
            ++m_stats.culled;
            continue;
        }
        const float distance = glm::length(inst.bounds.center - view.eye);
        // Measures to the near side of the bounding sphere: with a draw distance of 100, an object
        // centred 110 away with radius 15 is kept, as its near side is at 95.
        if (distance - inst.radius > drawDistance) {
            ++m_stats.culled;
            continue;
        }
        const Mesh& mesh = *r.mesh();
        const auto& materials = r.sharedMaterials();
        const bool visible = frustum.intersects(inst.bounds);
        // Tested apart from visibility, because an object outside the frustum can still throw its
        // shadow into it. Such an object counts as culled yet goes on to the caster list.
        const bool caster =
            view.sun.shadows && r.castShadows && !inst.fixed && distance - inst.radius < view.shadowDistance;
        if (!visible)
            ++m_stats.culled;
        if (!visible && !caster)
            continue;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            // A submesh needs a material at its own index; those past the end of the material
            // list, with a null material or without triangles are not drawn.
            if (std::size_t(s) >= materials.size() || !materials[std::size_t(s)] || mesh.triangles(s).empty())
                continue;
            const Material* material = materials[std::size_t(s)].get();
            const DrawItem item{&mesh, s, material, inst.model, inst.bounds, distance, r.receiveShadows};
            // Transparent materials throw no shadow, here as in gatherStaticCasters.
            if (caster && !material->isTransparent())
                view.shadowCasters.push_back(item);
            if (!visible)
                continue;
            if (material->isTransparent())
                view.transparent.push_back(item);
            else
                view.opaque.push_back(item);
        }
    }
    // Opaque items by material, so that each one's state is set once, and by mesh within it, so that
    // the same shape draws as one instanced run; materials and meshes in order of their nearest item,
    // so that near surfaces still tend to hide far ones before those are shaded.
    m_materialDistance.clear();
    // Keyed by material and mesh together, since one mesh may appear under several materials, each
    // with its own nearest distance.
    m_meshDistance.clear();
    for (const DrawItem& item : view.opaque) {
        auto [m, newMaterial] = m_materialDistance.try_emplace(item.material, item.distance);
        if (!newMaterial)
            m->second = std::min(m->second, item.distance);
        auto [k, newMesh] = m_meshDistance.try_emplace({item.material, item.mesh}, item.distance);
        if (!newMesh)
            k->second = std::min(k->second, item.distance);
    }
    // A second pass, because the minima are final only once every item has been seen. Storing them
    // in the items also spares the sort any map lookups.
    for (DrawItem& item : view.opaque) {
        item.materialDistance = m_materialDistance[item.material];
        item.meshDistance = m_meshDistance[{item.material, item.mesh}];
    }
    // Groups are ordered by their nearest item. With material A at distances 5 and 40 and material
    // B at 3, the order is B 3, A 5, A 40: A's far item stays with its group.
    std::stable_sort(view.opaque.begin(), view.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // When two materials have the same nearest distance, the pointer decides. Without that
        // tie-break their items would compare by mesh and mix, breaking up the runs; std::less
        // gives a valid order even for unrelated pointers.
        if (a.material != b.material)
            return a.materialDistance != b.materialDistance
                       ? a.materialDistance < b.materialDistance
                       : std::less<const Material*>()(a.material, b.material);
        if (a.mesh != b.mesh)
            return a.meshDistance != b.meshDistance ? a.meshDistance < b.meshDistance
                                                    : std::less<const Mesh*>()(a.mesh, b.mesh);
        if (a.subMesh != b.subMesh)
            return a.subMesh < b.subMesh;
        // Items that receive shadows come first, so that the flag changes at most once within a
        // run of the same submesh.
        if (a.receiveShadows != b.receiveShadows)
            return a.receiveShadows;
        return a.distance < b.distance;
    });
    // Farthest first, since blending needs what lies behind to be drawn already.
    std::stable_sort(view.transparent.begin(), view.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Depth alone matters for the shadow map: the same mesh one after another draws as one.
    std::stable_sort(
        view.shadowCasters.begin(), view.shadowCasters.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.mesh != b.mesh ? std::less<const Mesh*>()(a.mesh, b.mesh) : a.subMesh < b.subMesh;
        });
}

// Lists the opaque submeshes of fixed instances that cast shadows, with no distance or frustum
// test, so the result holds for every camera. The distance stays 0 as there is no eye to measure
// from. gatherInstances must have run first.
void Renderer::gatherStaticCasters(RenderView& view) const {
    view.staticCasters.clear();
    for (const Instance& inst : m_instances) {
        const MeshRenderer& r = *inst.renderer;
        if (!inst.fixed || !r.castShadows)
            continue;
        const Mesh& mesh = *r.mesh();
        const auto& materials = r.sharedMaterials();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            if (std::size_t(s) >= materials.size() || !materials[std::size_t(s)] ||
                mesh.triangles(s).empty() || materials[std::size_t(s)]->isTransparent())
                continue;
            view.staticCasters.push_back(
                {&mesh, s, materials[std::size_t(s)].get(), inst.model, inst.bounds, 0, r.receiveShadows});
        }
    }
    // Depth alone matters for the map: the same mesh one after another draws as one.
    std::stable_sort(
        view.staticCasters.begin(), view.staticCasters.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.mesh != b.mesh ? std::less<const Mesh*>()(a.mesh, b.mesh) : a.subMesh < b.subMesh;
        });
}

// Picks at most kMaxLocalLights lamps for the view and fades them by their lead over the first one
// left out. view.eye must be set beforehand.
void Renderer::chooseLights(const RenderRegistry& registry, const Frustum& frustum, float drawDistance,
                            RenderView& view) {
    // Each lamp by how far from the eye the nearest point it lights is: the lamps the eye stands in or
    // near come first, whatever their size.
    m_lightChoice.clear();
    for (const Light* light : registry.lights()) {
        // Written as negated comparisons so that a NaN intensity or range is rejected too.
        if (!light->isLocal() || !(light->intensity > 0) || !(light->range > 0))
            continue;
        const glm::vec3 at = light->transform().position();
        // Distance to the edge of the lamp's reach, held at 0 when the eye is inside it: a lamp 30
        // away with range 12 scores 18.
        const float nearest = std::max(glm::length(at - view.eye) - light->range, 0.0f);
        if (nearest > drawDistance || !frustum.intersects({at, glm::vec3(light->range)}))
            continue;
        m_lightChoice.push_back({nearest, light});
    }
    const std::size_t kept = std::min(m_lightChoice.size(), std::size_t(kMaxLocalLights));
    // Lamps as near as each other keep the order they were switched on in, so that a view's choice holds
    // still from one frame to the next.
    std::stable_sort(m_lightChoice.begin(), m_lightChoice.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The first lamp left out sets where the fade ends.
    const float cut = m_lightChoice.size() > kept ? m_lightChoice[kept].first : INFINITY;
    view.lights.clear();
    for (std::size_t i = 0; i < kept; ++i) {
        const auto [nearest, light] = m_lightChoice[i];
        // With two kept and scores 0, 10 and 15, the cut is 15 and the fades are 0.75 and 0.25. As
        // the third lamp draws level with the second, the second reaches 0, so the two change
        // places unseen.
        const float fade = std::clamp((cut - nearest) / kLightFadeMetres, 0.0f, 1.0f);
        LocalLightParams p;
        p.position = light->transform().position();
        p.range = light->range;
        p.color = glm::vec3(light->color) * light->intensity * fade;
        p.direction = glm::normalize(light->direction());
        // A lamp of another type keeps the default cosOuter of −2, below any real cosine, which
        // marks it as a point light.
        if (light->type == LightType::Spot) {
            const float outer = std::clamp(light->spotAngle, 1.0f, 179.0f);
            // The inner cone stays at least half a degree narrower than the outer, so cosInner
            // stays above cosOuter and the falloff between them has a width. Angles of 60 and 40
            // give cosines of 30° and 20°, about 0.87 and 0.94.
            const float inner = std::clamp(light->innerSpotAngle, 0.0f, outer - 0.5f);
            p.cosOuter = std::cos(glm::radians(outer / 2));
            p.cosInner = std::cos(glm::radians(inner / 2));
        }
        // A lamp level with the cut has faded to nothing and is left out, so the view may hold
        // fewer lamps than were kept.
        if (fade > 0)
            view.lights.push_back(p);
    }
}

void Renderer::setQuality(const RenderQuality& quality) {
    m_quality = quality;
    // NaN is replaced before the clamp, because std::clamp would hand it back unchanged.
    m_quality.renderScale =
        std::clamp(std::isnan(quality.renderScale) ? 1.0f : quality.renderScale, 0.25f, 1.0f);
    m_quality.resolution = glm::max(quality.resolution, glm::ivec2(0));
}

// A fixed resolution counts when both sides are positive; otherwise the screen is scaled and
// rounded, 1280 × 720 at 0.75 giving 960 × 540. The floor of 1 keeps a tiny or zero screen from
// yielding an empty size.
glm::ivec2 Renderer::sceneSize() const {
    const glm::ivec2 screen = screenSize();
    if (m_quality.resolution.x > 0 && m_quality.resolution.y > 0)
        return m_quality.resolution;
    if (m_quality.renderScale >= 1)
        return screen;
    return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * m_quality.renderScale)), glm::ivec2(1));
}

// Draws one frame in a fixed order: scene size, beginFrame, views, overlays, endFrame. With
// drawing off the statistics are still reset, so lastFrame() reports zeros.
void Renderer::render(Scene& scene) {
    m_stats = {};
    if (!m_drawing)
        return;
    m_backend->setSceneSize(sceneSize());
    m_backend->beginFrame();
    // A scene without a registry has no cameras to draw, but its overlays still are.
    if (auto* registry = scene.findSystem<RenderRegistry>()) {
        // Rebuilding comes before gatherInstances, which reads the batches' meshes and bounds for
        // this frame.
        for (StaticBatch* batch : registry->staticBatches())
            if (batch->dirty())
                batch->rebuild();
        // Sorts a copy, leaving the registry in order of enabling; the stable sort keeps that
        // order between cameras of equal depth.
        m_cameras = registry->cameras();
        std::stable_sort(m_cameras.begin(), m_cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        gatherInstances(registry->renderers());
        gatherStaticCasters(m_view);
        for (const Camera* camera : m_cameras) {
            buildView(*camera, scene, m_view);
            if (m_view.viewport.z <= 0 || m_view.viewport.w <= 0)
                continue;
            m_backend->drawView(m_view);
            ++m_stats.cameras;
            m_stats.drawItems += int(m_view.opaque.size() + m_view.transparent.size());
            m_stats.shadowCasters += int(m_view.shadowCasters.size());
        }
    }
    m_overlayList.clear();
    // A pass may remove itself (or others) while drawing; walk a copy.
    const std::vector<Overlay> passes = m_overlays;
    for (const Overlay& o : passes)
        o.pass->draw(scene, m_overlayList, screenSize());
    m_backend->drawOverlay(m_overlayList);
    m_backend->endFrame();
    // Read after endFrame, so that the counts take in the overlay as well as the views.
    const BackendCounts counts = m_backend->counts();
    m_stats.drawCalls = counts.drawCalls;
    m_stats.stateChanges = counts.stateChanges;
    m_stats.bakedTiles = counts.bakedTiles;
    m_stats.movingShadowMaps = counts.movingShadowMaps;
}

// Zero or less switches the sun's shadows off through buildView; any other size is brought into
// range, so 100 becomes 256.
void Renderer::setShadowMapSize(int texels) {
    m_shadowMapSize = texels <= 0 ? 0 : std::clamp(texels, 256, 8192);
}

void Renderer::endFrame() {
    ++m_frame;
    // A target released in frame 10 is still there in frame 310 and leaves the pool in frame 311.
    // Those in use stay however old they are.
    std::erase_if(m_pool, [this](const PooledTarget& p) {
        return !p.inUse && m_frame - p.lastUsedFrame > kPoolKeepFrames;
    });
}

// Any positive depthBits becomes 24, so a request for 16 can reuse a pooled 24-bit target. A
// reused target is not cleared here and may still hold its last user's texels.
std::shared_ptr<RenderTexture> Renderer::getTemporary(int width, int height, int depthBits) {
    const int depth = depthBits > 0 ? 24 : 0;
    for (PooledTarget& p : m_pool)
        if (!p.inUse && p.target->width() == width && p.target->height() == height &&
            p.target->depthBits() == depth) {
            p.inUse = true;
            p.lastUsedFrame = m_frame;
            return p.target;
        }
    auto target = RenderTexture::create(width, height, depth);
    target->name = "Temporary";
    m_pool.push_back({target, true, m_frame});
    return target;
}

// Finds the target by identity and restarts its idle time. A null or foreign target logs a warning
// and changes nothing.
void Renderer::releaseTemporary(const std::shared_ptr<RenderTexture>& target) {
    for (PooledTarget& p : m_pool)
        if (p.target == target) {
            p.inUse = false;
            p.lastUsedFrame = m_frame;
            return;
        }
    m_log.warning("RENDER", "releaseTemporary: the target did not come from getTemporary");
}

void Renderer::blit(const Texture& source, RenderTexture& target, const Material* material) {
    m_backend->blit(BlitSource{&source, nullptr}, target, material);
}

void Renderer::blit(const RenderTexture& source, RenderTexture& target, const Material* material) {
    // Sampling a texture while drawing into it gives undefined results in OpenGL, so a blit onto
    // itself is refused.
    if (&source == &target) {
        m_log.warning("RENDER", "blit: source and target are the same render target; nothing drawn");
        return;
    }
    m_backend->blit(BlitSource{nullptr, &source}, target, material);
}

// Clips the rectangle to the active target and shifts the destination by as much as was cut off at
// the left and bottom.
bool Renderer::readPixels(Texture& destination, glm::ivec4 rect, glm::ivec2 at) {
    if (!m_active) {
        m_log.error("RENDER", "readPixels: no active render target (call setActiveTarget first)");
        return false;
    }
    // Only the part of the rectangle inside the target has texels to read.
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.z, m_active->width());
    const int y1 = std::min(rect.y + rect.w, m_active->height());
    // A rectangle wholly outside the target is no error: the destination stays as it was and the
    // result is true.
    if (x1 <= x0 || y1 <= y0)
        return true;
    const Image block = m_backend->readPixels(*m_active, {x0, y0, x1 - x0, y1 - y0});
    // Reading {-10, 0, 50, 20} from a 100 × 100 target to (5, 5) yields a 40 × 20 block written at
    // (15, 5), so each texel lands where it would have without clipping.
    destination.writePixels(at.x + (x0 - rect.x), at.y + (y0 - rect.y), block);
    return true;
}

} // namespace engine
