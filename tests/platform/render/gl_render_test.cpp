/*
 * Draws small scenes with the GL renderer and compares single pixels of the finished frame with
 * colours worked out by hand. The shared fixture adds a camera and a sun to the hidden window's
 * scene; a test adds shapes, changes some state, and calls frame(), which steps the engine and
 * returns the picture. An Image is a snapshot, so a change shows only in a frame taken after it.
 * Lit surfaces are expected at base × (ambient + intensity × facing), with the sun's part reduced
 * in shadow. The last test works without the fixture and checks how opening a window fails.
 */
#include "gl_fixture.h"

#include "platform/media/image_decoder.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/static_batch.h"
#include "platform/render/texture.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::test {
namespace {

// Three 8-bit steps, about 0.012, which leaves room for rounding in the shader and in the frame's
// pixels.
constexpr float kTolerance = 3.0f / 255.0f;

// Compares red, green and blue only; alpha is left out.
void expectRgb(glm::vec4 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], tolerance) << what << ", channel " << c;
}

class GlScene : public GlFixture {
protected:
    const glm::vec3 background{0.1f, 0.2f, 0.3f};
    Camera* camera = nullptr;
    Light* sun = nullptr;

    void SetUp() override {
        GlFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the code would go on and reach scene() through an engine that was never made.
        if (HasFatalFailure())
            return;
        auto& eye = scene().createObject("camera");
        eye.transform().setPosition({0, 0, -5});
        camera = &eye.addComponent<Camera>();
        camera->clearFlags = ClearMode::SolidColor;
        camera->backgroundColor = glm::vec4(background, 1);
        auto& light = scene().createObject("sun");
        light.transform().setEulerAngles({30, 0, 0}); // down at 30°, shining away from the camera
        sun = &light.addComponent<Light>();
        sun->color = {1, 1, 1, 1};
        sun->intensity = 0.8f;
        scene().system<RenderSettings>().ambientLight = glm::vec3(0.2f);
    }
    // Adds a box centred on `at`. The material is shared, so a test can keep its pointer and
    // recolour the box between frames. The returned reference lets a test move the box, change its
    // mesh or switch it off later.
    MeshRenderer& box(std::shared_ptr<Material> material, glm::vec3 at = {0, 0, 0}) {
        auto& object = scene().createObject("box");
        object.transform().setPosition(at);
        return object.addComponent<MeshRenderer>(makeBoxMesh(), std::move(material));
    }
};

TEST_F(GlScene, TheBoxAtTheCentreShowsItsMaterialsColour) {
    const glm::vec3 base(0.8f, 0.4f, 0.2f);
    // This is cos 30°. The sun's direction is (0, -0.5, 0.87) and the front face looks along -z,
    // so the face gets 0.87 of the full light.
    const float facing = 0.8660254f; // the front face against a sun 30° below the horizon
    // Ambient 0.2 plus 0.8 × 0.866 is 0.893, so the lit face is about (0.71, 0.36, 0.18).
    const glm::vec3 lit = base * (0.2f + 0.8f * facing);
    struct Case {
        const char* what;
        ShaderKind shader;
        bool emission;
        bool fog;
        glm::vec3 expected;
    };
    // In the fog case 0.55 of the lit colour mixes with 0.45 of the blue fog: red becomes 0.55 ×
    // 0.71 = 0.39 and blue 0.45 + 0.55 × 0.18 = 0.55.
    const Case cases[] = {
        {"unlit shows the plain colour", ShaderKind::Unlit, false, false, base},
        {"lit: ambient plus the sun on the face, no acne from its own shadow", ShaderKind::Standard, false,
         false, lit},
        {"emission adds its colour under _EMISSION", ShaderKind::Standard, true, false,
         lit + glm::vec3(0, 0.5f, 0)},
        // Linear fog from 0 to 10: the face is 4.5 away, so 55 % of its colour is left.
        {"linear fog", ShaderKind::Standard, false, true, glm::mix(glm::vec3(0, 0, 1), lit, 0.55f)},
    };
    // One material and one box serve all the cases, so each pass must set everything its result
    // depends on, or a case would inherit the keyword or fog of the one before.
    auto material = Material::create();
    auto& renderer = box(material);
    for (const auto& c : cases) {
        material->setShader(c.shader);
        material->setColor(glm::vec4(base, 1));
        // The emission colour is set in every case, so the plain lit case also shows that it has
        // no effect while the keyword is off.
        material->setColor("_EmissionColor", {0, 0.5f, 0, 1});
        if (c.emission)
            material->enableKeyword("_EMISSION");
        else
            material->disableKeyword("_EMISSION");
        auto& settings = scene().system<RenderSettings>();
        settings.fog = c.fog;
        settings.fogMode = FogMode::Linear;
        settings.fogColor = {0, 0, 1, 1};
        settings.fogStartDistance = 0;
        settings.fogEndDistance = 10;
        const Image image = frame();
        expectRgb(pixelAt(image, 160, 120), c.expected, kTolerance, c.what);
        // The corner shows only the clear colour, which must stay the same in the fog case too:
        // fog applies to what is drawn, not to the cleared background.
        expectRgb(pixelAt(image, 2, 2), background, 1.0f / 255, std::string(c.what) + ": background");
    }
    // The renderer still holds the very same material, not a copy made while it was being changed
    // and drawn.
    EXPECT_EQ(renderer.sharedMaterial(), material);
}

TEST_F(GlScene, TexturesShowUprightAndStayDrawableWhenNoLongerReadable) {
    // Bottom half red, top half green: the box's front face must show red below its centre.
    auto texture = Texture::create(2, 2);
    texture->setPixel(0, 0, {1, 0, 0, 1});
    texture->setPixel(1, 0, {1, 0, 0, 1});
    texture->setPixel(0, 1, {0, 1, 0, 1});
    texture->setPixel(1, 1, {0, 1, 0, 1});
    // With two texels per side, bilinear filtering would blend red and green across the middle
    // half of the face, where both samples below are taken.
    texture->setFilterMode(FilterMode::Point);
    // The argument gives up the CPU copy. That is checked only after a frame has been drawn.
    texture->apply(true);
    auto material = Material::create(ShaderKind::Unlit);
    material->setMainTexture(texture);
    box(material);
    const Image image = frame();
    expectRgb(pixelAt(image, 160, 100), {1, 0, 0}, kTolerance, "below the centre");
    expectRgb(pixelAt(image, 160, 140), {0, 1, 0}, kTolerance, "above the centre");
    EXPECT_FALSE(texture->isReadable()) << "the CPU copy went after the upload";
    EXPECT_EQ(texture->byteSize(), 0u);
    // By now the CPU copy is gone, so this second frame can only come from what was uploaded
    // before.
    expectRgb(pixelAt(frame(), 160, 100), {1, 0, 0}, kTolerance, "drawn again from the GPU copy");
}

TEST_F(GlScene, SkyBrightnessFollowsExposure) {
    camera->clearFlags = ClearMode::Skybox;
    auto sky = Material::create(ShaderKind::Skybox);
    scene().system<RenderSettings>().skybox = sky;
    sky->setFloat("_Exposure", 1.0f);
    const glm::vec4 full = pixelAt(frame(), 10, 230);
    // This also guards the comparison below: on a black sky, half of nothing would equal nothing
    // and the test would pass without a sky.
    EXPECT_GT(full.b, 0.3f) << "a blue sky at the top of the view";
    sky->setFloat("_Exposure", 0.5f);
    const glm::vec4 half = pixelAt(frame(), 10, 230);
    expectRgb(half, glm::vec3(full) * 0.5f, 2.0f / 255, "half exposure, half brightness");
    sky->setFloat("_Exposure", 0.0f);
    expectRgb(pixelAt(frame(), 10, 230), {0, 0, 0}, 0.5f / 255, "exposure 0 is a black sky");
}

TEST_F(GlScene, TheSunThrowsAShadowOnTheGround) {
    auto& eye = camera->transform();
    eye.setPosition({0, 10, 0});
    eye.setEulerAngles({90, 0, 0}); // straight down, +z up the screen
    // At 60° the sun meets the level ground at sin 60° = 0.866, the same factor the upright face
    // had in the box test.
    sun->transform().setEulerAngles({60, 0, 0});
    sun->shadowStrength = 0.8f;
    auto white = Material::create();
    white->setColor({0.8f, 0.8f, 0.8f, 1});
    auto& ground = scene().createObject("ground");
    ground.addComponent<MeshRenderer>(makePlaneMesh({20, 20}), white);
    box(white, {0, 1.5f, 0});
    const Image image = frame();
    // Projects a world point to window pixels and reads the picture there. It does not check
    // whether something nearer covers the point, so each sample has to be chosen where the camera
    // sees it.
    const auto at = [&](glm::vec3 world) {
        const glm::vec3 p = camera->worldToScreenPoint(world, kSize);
        return pixelAt(image, int(p.x), int(p.y));
    };
    // In the sun the ground is 0.8 × 0.893 = 0.71. A shadow strength of 0.8 leaves a fifth of the
    // sun's part and all of the ambient, which gives 0.8 × (0.2 + 0.139) = 0.27.
    const float facing = 0.8660254f;
    // The box's shadow falls 0.87 m towards +z; (0, 0, 1.2) is inside it and not hidden by the box.
    expectRgb(at({0, 0, 1.2f}), glm::vec3(0.8f * (0.2f + 0.8f * facing * 0.2f)), 4.0f / 255, "in the shadow");
    expectRgb(at({3, 0, 1.2f}), glm::vec3(0.8f * (0.2f + 0.8f * facing)), 4.0f / 255, "in the sun");
    expectRgb(at({0, 0, -1.5f}), glm::vec3(0.8f * (0.2f + 0.8f * facing)), 4.0f / 255, "on the sunny side");
}

TEST_F(GlScene, TheGraphicsQualityReachesThePicture) {
    auto& eye = camera->transform();
    eye.setPosition({0, 10, 0});
    eye.setEulerAngles({90, 0, 0}); // straight down, +z up the screen
    sun->transform().setEulerAngles({60, 0, 0});
    sun->shadowStrength = 0.8f;
    auto grey = Material::create();
    grey->setColor({0.8f, 0.8f, 0.8f, 1});
    // Unlit, so the box is pure red whatever the sun and shadows do. The edge count below relies
    // on it: ground has a red of 0.71, the box 1, and only a mix of the two lies between.
    auto red = Material::create(ShaderKind::Unlit);
    red->setColor({1, 0, 0, 1});
    scene().createObject("ground").addComponent<MeshRenderer>(makePlaneMesh({20, 20}), grey);
    box(red, {0, 1.5f, 0});
    const auto pixel = [&](const Image& image, glm::vec3 world) {
        const glm::vec3 p = camera->worldToScreenPoint(world, kSize);
        return pixelAt(image, int(p.x), int(p.y));
    };
    const float sunlit = 0.8f * (0.2f + 0.8f * 0.8660254f);
    const glm::vec3 shade{0, 0, 1.2f}; // in the box's shadow, beside the box

    renderer->setShadowMapSize(512);
    // The shade would be about 0.27 and the limit is 0.51, so a coarse map with soft or shifted
    // edges still passes, but a missing shadow does not.
    EXPECT_LT(pixel(frame(), shade).r, sunlit - 0.2f) << "a small shadow map still throws the shadow";
    // Size 0 turns shadows off, and they stay off for the rest of this test.
    renderer->setShadowMapSize(0);
    expectRgb(pixel(frame(), shade), glm::vec3(sunlit), 4.0f / 255, "no shadow map, no shadow");

    // The box's edge: sharp at full scale, spread over the pixels of the stretched quarter-size view.
    const auto blended = [&](const Image& image) {
        int n = 0;
        for (int x = 0; x < kSize.x; ++x) {
            const glm::vec4 c = pixelAt(image, x, kSize.y / 2);
            // Counts pixels of the middle row whose red lies clearly between ground and box, from
            // about 0.74 to 0.97. The row crosses the box's left and right edges, so up to two
            // such pixels are accepted at full scale, one for each edge.
            n += c.r > sunlit + 0.03f && c.r < 0.97f ? 1 : 0;
        }
        return n;
    };
    EXPECT_LE(blended(frame()), 2);
    renderer->setQuality({.renderScale = 0.25f});
    EXPECT_GE(blended(frame()), 6) << "drawn at a quarter of the pixels and stretched";

    // The settings are built anew for each call: a field that is not named takes its default, not
    // the 0.25 of the call before. The box's top is 8 below the camera, beyond 5 but within 20.
    // The ground, 10 away, is expected to stay visible even at 5.
    renderer->setQuality({.drawDistance = 5});
    expectRgb(pixel(frame(), {0, 2, 0}), glm::vec3(sunlit), 4.0f / 255,
              "the box is beyond the draw distance");
    renderer->setQuality({.drawDistance = 20});
    expectRgb(pixel(frame(), {0, 2, 0}), {1, 0, 0}, kTolerance, "and within it");
}

// The shadow map is kept while nothing it shows changes; each change to a caster draws it anew.
TEST_F(GlScene, TheShadowFollowsItsCasterThroughEveryChange) {
    auto& eye = camera->transform();
    eye.setPosition({0, 10, 0});
    eye.setEulerAngles({90, 0, 0});
    sun->transform().setEulerAngles({60, 0, 0});
    sun->shadowStrength = 0.8f;
    auto white = Material::create();
    white->setColor({0.8f, 0.8f, 0.8f, 1});
    scene().createObject("ground").addComponent<MeshRenderer>(makePlaneMesh({20, 20}), white);
    MeshRenderer& caster = box(white, {0, 1.5f, 0});
    const auto shadowed = [&](const Image& image, glm::vec3 world) {
        const glm::vec3 p = camera->worldToScreenPoint(world, kSize);
        // Lit ground has a red of 0.71 and shaded ground 0.27, so the limit of 0.61 separates them
        // without depending on exact shading.
        return pixelAt(image, int(p.x), int(p.y)).r < 0.8f * (0.2f + 0.8f * 0.866f) - 0.1f;
    };
    // `first` lies in the shadow of the box at its starting place and `moved` in its shadow after
    // a shift of 3 along x. `wide` is 1.2 to the side, outside the box's half width of 0.5 but
    // inside the 1.5 it has once it is three times as wide.
    const glm::vec3 first{0, 0, 1.2f}, moved{3, 0, 1.2f}, wide{1.2f, 0, 1.2f};
    Image image = frame();
    ASSERT_TRUE(shadowed(image, first));
    // Nothing has changed since the last frame, so this one exercises the kept map instead of a
    // fresh one.
    image = frame();
    EXPECT_TRUE(shadowed(image, first)) << "the kept map";
    EXPECT_FALSE(shadowed(image, moved));

    caster.transform().setPosition({3, 1.5f, 0});
    image = frame();
    EXPECT_FALSE(shadowed(image, first)) << "moved away";
    EXPECT_TRUE(shadowed(image, moved)) << "moved there";

    caster.transform().setPosition({0, 1.5f, 0});
    // This frame takes in the move back. The next one then starts from a settled map, and the
    // growth of the mesh is the only change left to notice afterwards.
    frame();
    EXPECT_FALSE(shadowed(frame(), wide)) << "before it grows";
    std::vector<glm::vec3> grown = caster.mesh()->positions();
    for (glm::vec3& p : grown)
        p *= glm::vec3(3, 1, 1);
    // Only the mesh's positions change; the object, its transform and its renderer stay as they
    // were. A check that watched transforms alone would keep the old, narrow shadow.
    caster.mesh()->setPositions(std::move(grown));
    EXPECT_TRUE(shadowed(frame(), wide)) << "the same mesh, three times as wide";

    // Both points lay in the widened shadow, so both must be lit again once the caster is off.
    caster.setEnabled(false);
    image = frame();
    EXPECT_FALSE(shadowed(image, first)) << "switched off";
    EXPECT_FALSE(shadowed(image, wide)) << "switched off";
}

// Static shapes throw their shadow from the baked map, what moves from the small map drawn each frame; each
// falls on both kinds of surface, and a shadow inside another is no darker than either.
TEST_F(GlScene, BakedAndMovingShadowsFallTogether) {
    auto& eye = camera->transform();
    eye.setPosition({0, 12, 0});
    eye.setEulerAngles({90, 0, 0}); // straight down, +z up the screen
    sun->transform().setEulerAngles({60, 0, 0});
    sun->shadowStrength = 0.8f;
    auto white = Material::create();
    white->setColor({0.8f, 0.8f, 0.8f, 1});
    auto& town = scene().createObject("town");
    // Only the parent is marked static. The ground and the post are never marked themselves, so
    // the batching below depends on their place under it.
    town.setStatic(true);
    auto& ground = scene().createObject("ground");
    ground.setParent(&town);
    ground.addComponent<MeshRenderer>(makePlaneMesh({20, 20}), white);
    auto& post = scene().createObject("post");
    post.setParent(&town);
    post.transform().setPosition({0, 1.5f, 0});
    post.addComponent<MeshRenderer>(makeBoxMesh(), white);
    // If nothing were merged, all shadows would come from the moving map and the checks below
    // would prove little, so the test stops here. The car and the slab are created afterwards and
    // are not static.
    ASSERT_GT(batchStaticMeshes(scene()), 0);
    MeshRenderer& car = box(white, {4, 1.5f, 0});
    // A moving slab low on the ground, in the post's shadow.
    MeshRenderer& slab = box(white, {-3, 0.05f, 1.2f});
    // The slab is 0.1 thick and centred at 0.05, so its top lies at 0.1, the height used for the
    // samples on it.
    slab.transform().setLocalScale({1.5f, 0.1f, 1.5f});

    const float sunlit = 0.8f * (0.2f + 0.8f * 0.8660254f);
    const float shade = 0.8f * (0.2f + 0.8f * 0.8660254f * 0.2f);
    // Declared before the lambda, which captures it by reference: each new frame assigned here is
    // the one `at` reads from then on.
    Image image;
    const auto at = [&](glm::vec3 world) {
        const glm::vec3 p = camera->worldToScreenPoint(world, kSize);
        return pixelAt(image, int(p.x), int(p.y));
    };
    image = frame();
    expectRgb(at({0, 0, 1.2f}), glm::vec3(shade), 4.0f / 255, "the post's baked shadow on the ground");
    expectRgb(at({4, 0, 1.2f}), glm::vec3(shade), 4.0f / 255, "the car's shadow on the baked ground");
    // The post's shadow ends at x = 0.5 and the car's begins at 3.5, so x = 2 is clear of both.
    expectRgb(at({2, 0, 1.2f}), glm::vec3(sunlit), 4.0f / 255, "between the two");
    expectRgb(at({-3, 0.1f, 1.9f}), glm::vec3(sunlit), 4.0f / 255, "the slab in the sun");

    // The car drives into the post's shadow, the post's shadow onto the slab.
    car.transform().setPosition({0, 1.5f, -1.2f});
    slab.transform().setPosition({0.3f, 0.05f, 1.6f});
    image = frame();
    // The car's shadow must leave the old place along with the car, although the ground beneath it
    // is static.
    expectRgb(at({4, 0, 1.2f}), glm::vec3(sunlit), 4.0f / 255, "where the car was");
    expectRgb(at({0.3f, 0.1f, 1.1f}), glm::vec3(shade), 4.0f / 255, "the post's shadow on the moving slab");
    expectRgb(at({-0.3f, 0.0f, 1.0f}), glm::vec3(shade), 4.0f / 255, "both shadows together, no darker");

    // Switching a merged shape off takes its shadow out of the baked map.
    post.getComponent<MeshRenderer>()->setEnabled(false);
    image = frame();
    expectRgb(at({-0.6f, 0.1f, 1.9f}), glm::vec3(sunlit), 4.0f / 255, "the slab with the post gone");
}

TEST_F(GlScene, CamerasDrawByDepthIntoTheirViewports) {
    auto& second = scene().createObject("second camera");
    second.transform().setPosition({0, 0, -5});
    // With the box behind it, this camera sees nothing but its own clear colour, so a yellow pixel
    // proves which camera drew it.
    second.transform().setEulerAngles({0, 180, 0}); // looking away from the box
    auto& left = second.addComponent<Camera>();
    left.depth = 1;
    // The rectangle is in fractions of the window: the left 160 of 320 pixels at full height.
    left.rect = {0, 0, 0.5f, 1};
    left.clearFlags = ClearMode::SolidColor;
    left.backgroundColor = {1, 1, 0, 1};
    box(Material::create(ShaderKind::Unlit));
    Image image = frame();
    expectRgb(pixelAt(image, 40, 120), {1, 1, 0}, 1.0f / 255, "the later camera covers the left half");
    expectRgb(pixelAt(image, 300, 120), background, 1.0f / 255, "the first camera shows on the right");
    expectRgb(pixelAt(image, 170, 120), {1, 1, 1}, kTolerance, "the box's right half");
    // Drawn first, the yellow half is then cleared over by the main camera, whose viewport is the
    // whole window.
    left.depth = -1;
    image = frame();
    expectRgb(pixelAt(image, 40, 120), background, 1.0f / 255, "now drawn first, then covered");
}

TEST_F(GlScene, ACameraDrawsIntoARenderTargetThatReadsBackAndShowsOnScreen) {
    auto mirror = RenderTexture::create(64, 64);
    auto& eye = scene().createObject("mirror camera");
    eye.transform().setPosition({0, 0, -5});
    auto& mirrorCamera = eye.addComponent<Camera>();
    mirrorCamera.targetTexture = mirror;
    mirrorCamera.clearFlags = ClearMode::SolidColor;
    mirrorCamera.backgroundColor = {0, 1, 0, 1};
    mirrorCamera.depth = -1;
    auto red = Material::create(ShaderKind::Unlit);
    red->setColor({1, 0, 0, 1});
    box(red);
    frame();
    // readPixels takes its texels from the active target, so the mirror must be made active once
    // the frame has filled it.
    renderer->setActiveTarget(mirror);
    auto read = Texture::create(64, 64);
    ASSERT_TRUE(renderer->readPixels(*read, {0, 0, 64, 64}));
    // Exact equality is fair here, because channels of 0 and 1 survive 8-bit storage unchanged.
    EXPECT_EQ(read->getPixel(32, 32), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(read->getPixel(1, 1), glm::vec4(0, 1, 0, 1));
    renderer->setActiveTarget(nullptr);
}

TEST_F(GlScene, ScreenshotsAreThePngOfTheFrameShown) {
    box(Material::create(ShaderKind::Unlit));
    const Image shown = frame();
    const test::TempDir dir("sefer-render-");
    const auto path = dir / "screenshot.png";
    ASSERT_TRUE(window->screenshot(path).ok);
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take every byte as it is; formatted ones would skip those that look
    // like white space and spoil the PNG.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const DecodeResult decoded = decodeImage(bytes);
    ASSERT_TRUE(decoded.image) << decoded.error;
    // PNG is lossless, so the bytes must match exactly, which also settles the row order and lets
    // pixelAt read the decoded picture.
    EXPECT_EQ(decoded.image->rgba, shown.rgba);
    expectRgb(pixelAt(*decoded.image, 160, 120), {1, 1, 1}, 0, "the white box");

    // A path that cannot be written is reported through the result and through the log the window
    // was opened with.
    const FileResult missing = window->screenshot("/nonexistent-folder/shot.png");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(windowLog.contains("screenshot not written"));
}

TEST(WindowWithoutGl, TheErrorNamesTheHeadlessMode) {
    // SDL's dummy video driver has no GL at all: what a machine without a display looks like.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. From here on
    // `before` only tells whether the variable was set at all, so that unset and empty are
    // restored differently.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Log log;
    const WindowOpenResult opened = Window::open(log, WindowOptions{});
    // The environment belongs to the whole process, so it is put back before the checks; otherwise
    // later tests that open a window would get the dummy driver.
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(opened.window, nullptr);
    EXPECT_NE(opened.error.find("--headless"), std::string::npos) << opened.error;
    EXPECT_TRUE(log.contains("--headless"));
}

} // namespace
} // namespace engine::test
