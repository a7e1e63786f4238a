/*
 * Runs the renderer inside a real engine and checks what it prepares for each frame, with no GPU
 * in between. The fixture hands the renderer a backend that copies the parts of each view the
 * tests look at, so a test sets up a scene, steps the engine and reads the copies. Boxes are
 * recognised by the x of their position and cameras by the red of their background, so each test
 * picks numbers it can tell apart. The copies pile up from step to step until they are cleared.
 * The renderer owns the backend, and the fixture only keeps plain pointers to both. The closing
 * test stands apart and looks at renderer strings alone.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_backend.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace engine::test {
namespace {

/// Records what the renderer hands the backend: per view the camera depth order (through the
/// background colour's red channel) and the names of the objects in each list.
class RecordingBackend : public NullBackend {
public:
    struct View {
        float tag;
        std::vector<float> opaque, transparent, casters; ///< the x of each item's model position
        SunParams sun;
        // Only whether a sky was handed over, not which one.
        bool sky;
        FogParams fog;
        std::vector<LocalLightParams> lights;
    };
    // Grows by one entry per drawView call, in the order of the calls, across steps.
    std::vector<View> views;
    // Stays at -1 until drawOverlay is called, which sets it apart from a call with an empty list.
    // Each call overwrites the count of the one before.
    int overlayCommands = -1;

    void drawView(const RenderView& view) override {
        // The values follow the order of View's members; the three empty lists are filled by the
        // loops below.
        View v{view.background.r, {}, {}, {}, view.sun, view.sky != nullptr, view.fog, view.lights};
        // Column 3 of a glm matrix holds the translation, so model[3].x is where the object
        // stands.
        for (const auto& i : view.opaque)
            v.opaque.push_back(i.model[3].x);
        for (const auto& i : view.transparent)
            v.transparent.push_back(i.model[3].x);
        for (const auto& i : view.shadowCasters)
            v.casters.push_back(i.model[3].x);
        views.push_back(v);
    }
    void drawOverlay(const UiDrawList& list) override { overlayCommands = int(list.commands.size()); }
};

class RendererFrontEnd : public ::testing::Test {
protected:
    Engine engine;
    RecordingBackend* backend = nullptr;
    Renderer* renderer = nullptr;
    std::shared_ptr<Material> opaque = Material::create(ShaderKind::Standard);
    std::shared_ptr<Material> glass = Material::create(ShaderKind::Transparent);

    void SetUp() override {
        auto owned = std::make_unique<RecordingBackend>();
        // Taken before the move below empties the unique_ptr. The object keeps its address, so the
        // pointer holds for as long as the renderer keeps its backend.
        backend = owned.get();
        renderer = &engine.provide(std::make_unique<Renderer>(engine.log(), std::move(owned)));
    }
    Scene& scene() { return engine.activeScene(); }
    // The tag travels through the background's red channel and comes back as View::tag. The camera
    // keeps its default rotation.
    Camera& camera(float depth, float tag, glm::vec3 at = {0, 0, 0}) {
        auto& object = scene().createObject("camera");
        object.transform().setPosition(at);
        auto& c = object.addComponent<Camera>();
        c.depth = depth;
        c.backgroundColor = {tag, 0, 0, 1};
        return c;
    }
    // The x is the label a test finds the box by, and z is its distance ahead of a camera at the
    // origin.
    GameObject& box(float x, float z, std::shared_ptr<Material> material, int layer = 0) {
        auto& object = scene().createObject("box");
        object.transform().setPosition({x, 0, z});
        object.setLayer(layer);
        object.addComponent<MeshRenderer>(makeBoxMesh(), std::move(material));
        return object;
    }
    // Clears the old copies, runs one engine step and returns the first view of that step by
    // value, so that it outlasts the next call. If no camera drew, the result is an empty View: no
    // items, tag 0, no sky.
    RecordingBackend::View frame() {
        backend->views.clear();
        engine.step();
        return backend->views.empty() ? RecordingBackend::View{} : backend->views.front();
    }
};

// The cameras are made with depths 5, -1, 5, so an order of creation alone would give the tags
// 0.5, 0.1, 0.6 and fail.
TEST_F(RendererFrontEnd, CamerasDrawInOrderOfDepthAndOnlyWhileEnabled) {
    camera(5, 0.5f);
    auto& first = camera(-1, 0.1f);
    camera(5, 0.6f); // same depth: the order of enabling holds
    engine.step();
    ASSERT_EQ(backend->views.size(), 3u);
    EXPECT_FLOAT_EQ(backend->views[0].tag, 0.1f);
    EXPECT_FLOAT_EQ(backend->views[1].tag, 0.5f);
    EXPECT_FLOAT_EQ(backend->views[2].tag, 0.6f);
    first.setEnabled(false);
    // Without this the three views of the first step would still be there and the count would be
    // 5.
    backend->views.clear();
    engine.step();
    EXPECT_EQ(backend->views.size(), 2u);
    EXPECT_EQ(renderer->lastFrame().cameras, 2);
}

TEST_F(RendererFrontEnd, CullsByFrustumAndLayerAndSortsTransparentBackToFront) {
    auto& c = camera(0, 0);
    // Every layer bit but bit 3, so boxes on the default layer 0 stay visible.
    c.cullingMask = ~(1u << 3);
    // Distances of 10, 30 and 5 must come out as 5, 10, 30, which reads as x = -1, 0, 1. The order
    // of creation matches neither sorted order.
    box(0, 10, opaque);
    box(1, 30, opaque);
    box(-1, 5, opaque);
    box(0, -10, opaque);   // behind the camera
    box(40, 10, opaque);   // far outside the 60° view to the right
    box(2, 10, opaque, 3); // on a layer the camera does not show
    // Distances of 20, 8 and 40 must come out as 40, 20, 8, so x = 5, 3, 4. Blending needs what
    // lies behind to be drawn already.
    box(3, 20, glass);
    box(4, 8, glass);
    box(5, 40, glass);
    auto view = frame();
    EXPECT_EQ(view.opaque, (std::vector<float>{-1, 0, 1})) << "front to back, culled ones left out";
    EXPECT_EQ(view.transparent, (std::vector<float>{5, 3, 4})) << "back to front";

    // The reverse of the first mask: now only the box at x = 2 is on a visible layer, and the
    // glass goes too.
    c.cullingMask = 1u << 3;
    view = frame();
    EXPECT_EQ(view.opaque, (std::vector<float>{2}));
}

TEST_F(RendererFrontEnd, EachSubmeshDrawsWithItsOwnSlotAndMissingSlotsAreSkipped) {
    camera(0, 0);
    auto mesh = makeBoxMesh();
    auto indices = mesh->triangles(0);
    // Six indices are two triangles of the box. With the box's own submesh 0, the mesh ends up
    // with submeshes 0, 1 and 2 for only two material slots.
    ASSERT_TRUE(mesh->setTriangles(std::vector<std::uint32_t>(indices.begin(), indices.begin() + 6), 1));
    ASSERT_TRUE(mesh->setTriangles(std::vector<std::uint32_t>(indices.begin(), indices.begin() + 6), 2));
    auto& object = scene().createObject("two slots");
    object.transform().setPosition({0, 0, 10});
    auto& r = object.addComponent<MeshRenderer>(mesh, opaque);
    // Submesh 0 gives the one opaque item and submesh 1 the one transparent item. Drawing submesh
    // 2 with some fallback material would make one of the counts 2.
    r.setSharedMaterials({opaque, glass}); // submesh 2 has no slot
    auto view = frame();
    EXPECT_EQ(view.opaque.size(), 1u);
    EXPECT_EQ(view.transparent.size(), 1u);
    r.setEnabled(false);
    view = frame();
    EXPECT_TRUE(view.opaque.empty()) << "a disabled renderer draws nothing";
    r.setEnabled(true);
    scene().destroy(object);
    // Destruction takes effect at the end of a frame, so one step passes before the one that is
    // checked.
    engine.step();
    view = frame();
    EXPECT_TRUE(view.opaque.empty() && view.transparent.empty()) << "a destroyed renderer is gone";
}

TEST_F(RendererFrontEnd, SunSkyAndFogComeFromTheScenesSettings) {
    auto& c = camera(0, 0);
    // Made before the sun and left at its default type, so this is the light taken while the
    // settings name none.
    auto& lamp = scene().createObject("lamp").addComponent<Light>();
    auto& sunObject = scene().createObject("sun");
    sunObject.transform().setEulerAngles({90, 0, 0}); // pitched down: shining straight down
    auto& sun = sunObject.addComponent<Light>();
    sun.intensity = 0.5f;
    sun.color = {1, 0.5f, 0, 1};
    // The intensities tell the lights apart: the lamp gives a red of 2, the sun would give 1 × 0.5
    // = 0.5.
    lamp.intensity = 2;

    auto view = frame();
    EXPECT_TRUE(view.sun.present);
    EXPECT_NEAR(view.sun.color.r, 2.0f, 1e-6) << "without a chosen sun the first light lights the scene";
    EXPECT_FALSE(view.sky) << "no sky material: the background colour";

    auto& settings = scene().system<RenderSettings>();
    // An explicit choice wins over the lamp, although the lamp was made first and is brighter.
    settings.sun = sun;
    settings.skybox = Material::create(ShaderKind::Skybox);
    settings.fog = true;
    settings.fogDensity = 0.02f;
    view = frame();
    // The sun's colour (1, 0.5, 0) times its intensity of 0.5.
    EXPECT_NEAR(glm::distance(view.sun.color, glm::vec3(0.5f, 0.25f, 0)), 0, 1e-6) << "colour × intensity";
    EXPECT_NEAR(glm::distance(view.sun.direction, glm::vec3(0, -1, 0)), 0, 1e-5);
    EXPECT_TRUE(view.sky);
    EXPECT_TRUE(view.fog.enabled);
    EXPECT_FLOAT_EQ(view.fog.density, 0.02f);

    // The skybox is still set in the scene's settings, so the missing sky below is the camera's
    // own doing.
    c.clearFlags = ClearMode::SolidColor;
    sun.shadows = ShadowMode::None;
    view = frame();
    EXPECT_FALSE(view.sky) << "a camera that clears with a colour has no sky";
    EXPECT_FALSE(view.sun.shadows);
}

TEST_F(RendererFrontEnd, ShadowCastersIncludeBoxesOutOfViewWithinTheShadowDistance) {
    camera(0, 0);
    scene().createObject("sun").addComponent<Light>();
    // This box and the next two share x = 0, so the caster list tells by its length that one of
    // them is missing. A wrongly listed glass or quiet box would show up as a 1 or a 2.
    box(0, 10, opaque);
    box(0, -10, opaque); // behind the camera, can still throw a shadow forward
    box(0, -500, opaque);
    box(1, 12, glass);
    auto& quiet = box(2, 14, opaque);
    quiet.getComponent<MeshRenderer>()->castShadows = false;
    const auto view = frame();
    EXPECT_EQ(view.casters, (std::vector<float>{0, 0})) << "opaque casters within reach only";
    // The boxes at z = 10 and z = 14: turning shadow casting off does not take a box out of the
    // view itself.
    EXPECT_EQ(view.opaque.size(), 2u);
}

// Writes its id into a list shared between overlays, so the list shows the order of the calls.
// Each draw adds one command, which makes the command count equal to the number of overlays drawn.
class CountingOverlay : public OverlayPass {
public:
    // Has to be set before the first step with the overlay registered, since draw writes through
    // it.
    std::vector<int>* order = nullptr;
    int id = 0;
    glm::ivec2 lastSize{0};
    void draw(Scene&, UiDrawList& list, glm::ivec2 screenSize) override {
        order->push_back(id);
        lastSize = screenSize;
        list.add(UiDrawCommand{});
    }
};

TEST_F(RendererFrontEnd, EachViewLightsWithItsNearestLampsFadingTheLastOnesAndNeverTheSunAsALamp) {
    camera(0, 0.1f); // at the origin, looking along +z
    auto& sun = scene().createObject("sun").addComponent<Light>();
    sun.intensity = 0.5f;
    auto lamp = [&](glm::vec3 at, LightType type, float range = 10, float intensity = 1) -> Light& {
        auto& o = scene().createObject("lamp");
        o.transform().setPosition(at);
        auto& l = o.addComponent<Light>();
        l.type = type;
        l.range = range;
        l.intensity = intensity;
        return l;
    };
    // A row of street lamps down the road ahead, 10 m apart, more than a view takes.
    std::vector<Light*> row;
    // The four extra lamps make sure that the view has to choose.
    row.reserve(std::size_t(kMaxLocalLights) + 4);
    for (int k = 0; k < kMaxLocalLights + 4; ++k)
        row.push_back(&lamp({3, 6, 15 + 10.0f * float(k)}, LightType::Point));
    lamp({0, 6, -40}, LightType::Point);                   // behind the camera, out of reach
    lamp({0, 6, 20}, LightType::Point, 10, 0);             // switched off
    Light& beam = lamp({0, 1, 1}, LightType::Spot, 60, 2); // a headlamp at the eye
    // Both angles span the whole cone, so the cosines checked below are those of half of each: 30°
    // and 10°.
    beam.spotAngle = 60;
    beam.innerSpotAngle = 20;

    const auto v = frame();
    EXPECT_TRUE(v.sun.present) << "the directional light stays the sun among the lamps";
    EXPECT_FLOAT_EQ(v.sun.color.g, sun.color.g * 0.5f);
    // The headlamp and kMaxLocalLights - 1 street lamps. The sun is not counted among them.
    ASSERT_EQ(v.lights.size(), std::size_t(kMaxLocalLights));
    // The headlamp first (the eye stands in it), then the street lamps nearest first.
    EXPECT_NEAR(v.lights[0].cosOuter, std::cos(glm::radians(30.0f)), 1e-5f);
    EXPECT_NEAR(v.lights[0].cosInner, std::cos(glm::radians(10.0f)), 1e-5f);
    EXPECT_FLOAT_EQ(v.lights[0].range, 60);
    for (std::size_t i = 1; i < v.lights.size(); ++i) {
        // No cosine is below -1, so a cone limit down there lets light out in every direction.
        EXPECT_LT(v.lights[i].cosOuter, -1.0f) << "a point light";
        // The headlamp takes place 0, so place i holds street lamp i - 1: place 1 is the one at z
        // = 15, place 2 the one at z = 25.
        EXPECT_FLOAT_EQ(v.lights[i].position.z, 15 + 10.0f * float(i - 1));
    }
    // The last one taken fades towards the first one left out.
    EXPECT_LT(v.lights.back().color.r, 1.0f);
    // At an intensity of 1 the unfaded red is 1, so a value strictly between 0 and 1 means dimmed
    // but still lit.
    EXPECT_GT(v.lights.back().color.r, 0.0f);

    // No more lamps than a view takes: all of them, none faded.
    for (std::size_t k = std::size_t(kMaxLocalLights) - 1; k < row.size(); ++k)
        row[k]->gameObject().setActive(false);
    // The loop switched off the five farthest street lamps. The kMaxLocalLights - 1 left over and
    // the headlamp fill the view exactly, with nothing left out to fade towards.
    const auto few = frame();
    ASSERT_EQ(few.lights.size(), std::size_t(kMaxLocalLights));
    EXPECT_FLOAT_EQ(few.lights.front().color.r, 2.0f);
    EXPECT_FLOAT_EQ(few.lights.back().color.r, 1.0f);
}

TEST_F(RendererFrontEnd, OverlaysDrawAfterTheCamerasByLayerThenInOrderOfRegistration) {
    std::vector<int> order;
    CountingOverlay a, b;
    a.order = b.order = &order;
    a.id = 1;
    b.id = 2;
    renderer->addOverlay(&b);
    renderer->addOverlay(&a);
    // Registering the same overlay again has no effect: it would otherwise show up as 2, 1, 1.
    renderer->addOverlay(&a);
    engine.step();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(backend->overlayCommands, 2) << "the list is rebuilt each frame";
    EXPECT_EQ(a.lastSize, glm::ivec2(1280, 720));
    renderer->removeOverlay(&b);
    order.clear();
    engine.step();
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(backend->overlayCommands, 1);

    // A higher layer stays on top of a pass that leaves and registers again, as the UI does with every
    // scene; equal layers keep their order of registration.
    CountingOverlay top, sameLayer;
    top.order = sameLayer.order = &order;
    top.id = 3;
    sameLayer.id = 4;
    renderer->addOverlay(&top, 100);
    renderer->addOverlay(&sameLayer, 100);
    // Registered last now, yet still drawn before the two on layer 100, because the layer is
    // compared before the order of registration.
    renderer->removeOverlay(&a);
    renderer->addOverlay(&a);
    order.clear();
    engine.step();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    // The overlays are locals of this test and the fixture's engine outlives them, so they are
    // taken out while they still exist.
    renderer->removeOverlay(&a);
    renderer->removeOverlay(&top);
    renderer->removeOverlay(&sameLayer);
}

TEST_F(RendererFrontEnd, WithDrawingOffNoViewOrOverlayIsBuiltAndMovesShowOnceItIsBackOn) {
    camera(0, 0);
    GameObject& moving = box(0, 10, opaque);
    std::vector<int> order;
    CountingOverlay overlay;
    overlay.order = &order;
    renderer->addOverlay(&overlay);
    renderer->setDrawing(false);
    // The engine keeps stepping while drawing is off, and only the second position may show up
    // later.
    for (float x : {1.0f, 2.0f}) {
        moving.transform().setPosition({x, 0, 10});
        engine.step();
    }
    EXPECT_TRUE(backend->views.empty());
    EXPECT_TRUE(order.empty()) << "no overlay list built";
    // The statistics drop to zero as well, instead of keeping those of the last drawn frame.
    EXPECT_EQ(renderer->lastFrame().cameras, 0);
    EXPECT_EQ(renderer->lastFrame().drawItems, 0);

    renderer->setDrawing(true);
    const auto view = frame();
    EXPECT_EQ(view.opaque, std::vector<float>{2.0f}) << "drawn where it was last moved to";
    // The two steps without drawing are not made up for: the overlay runs once, for the frame just
    // drawn.
    EXPECT_EQ(order.size(), 1u);
    renderer->removeOverlay(&overlay);
}

// Needs no fixture, because the answer depends on the string alone.
TEST(SoftwareRasteriser, IsToldByTheGlRendererString) {
    // clang-format off
    const struct { const char* renderer; bool software; } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)",                 true},  // Mesa's, on these machines
        {"softpipe",                                         true},
        {"Software Rasterizer",                              true},  // Mesa's classic swrast
        {"Google SwiftShader",                               true},
        {"GDI Generic",                                      true},  // Windows without a driver
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false}, // LLVM in the name, but a GPU
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)",         false},
        {"",                                                 false}, // the null renderer: no GPU API at all
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

} // namespace
} // namespace engine::test
