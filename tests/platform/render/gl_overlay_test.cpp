/*
 * Draws overlay quads over a plain blue camera view in a hidden window and compares single pixels
 * of the finished frame. A test fills a callback, the renderer calls it through the overlay pass
 * while the frame is drawn, and the frame is read back. The overlay is registered after the window
 * and renderer exist and must be removed before they go.
 */
#include "gl_fixture.h"

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"

#include <functional>

namespace engine::test {
namespace {

UiDrawCommand quad(glm::vec2 min, glm::vec2 max, glm::u8vec4 colour) {
    UiDrawCommand c;
    const UiVertex bl{min, {0, 0}, colour}, br{{max.x, min.y}, {1, 0}, colour};
    const UiVertex tl{{min.x, max.y}, {0, 1}, colour}, tr{max, {1, 1}, colour};
    // Two triangles share the diagonal from bottom-left to top-right. Texture coordinates start at
    // the bottom-left as the positions do, so a texture is shown upright.
    c.vertices = {bl, tl, tr, bl, tr, br};
    return c;
}

class ListOverlay : public OverlayPass {
public:
    // Must be set before a frame runs, because calling an empty std::function throws.
    std::function<void(UiDrawList&)> fill;
    void draw(Scene&, UiDrawList& list, glm::ivec2) override { fill(list); }
};

class GlOverlay : public GlFixture {
protected:
    ListOverlay overlay;

    void SetUp() override {
        GlFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the next line would use an engine that was never made.
        if (HasFatalFailure())
            return;
        auto& camera = scene().createObject("camera").addComponent<Camera>();
        camera.clearFlags = ClearMode::SolidColor;
        camera.backgroundColor = {0, 0, 1, 1};
        renderer->addOverlay(&overlay);
    }
    void TearDown() override {
        // The renderer is null if the set-up stopped early. The removal comes before the base
        // TearDown, which destroys the engine and the renderer with it.
        if (renderer)
            renderer->removeOverlay(&overlay);
        GlFixture::TearDown();
    }
};

void expectPixel(const Image& image, int x, int y, glm::vec3 expected, const char* what) {
    const glm::vec4 p = pixelAt(image, x, y);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[c], expected[c], 1.5f / 255) << what << " at " << x << "," << y << " channel " << c;
}

TEST_F(GlOverlay, QuadsLandOnTheirPixelsClippedAndBlended) {
    auto picture = Texture::create(2, 2);
    picture->setPixel(0, 0, {1, 0, 0, 1}); // bottom-left red, the rest white
    // Point filtering keeps the red texel from blending into its white neighbours, so exact
    // colours can be expected.
    picture->setFilterMode(FilterMode::Point);
    overlay.fill = [&](UiDrawList& list) {
        list.add(quad({40, 20}, {80, 60}, {255, 0, 0, 255}));
        UiDrawCommand clipped = quad({0, 0}, {320, 240}, {0, 255, 0, 255});
        // Position, then size, from the bottom-left: pixels 200 to 219 across and 100 to 119 up.
        // That is why 199 and 120 are probed as the first pixels outside.
        clipped.clip = glm::ivec4(200, 100, 20, 20);
        list.add(clipped);
        list.add(quad({100, 150}, {140, 190}, {255, 255, 255, 128}));
        UiDrawCommand textured = quad({240, 20}, {280, 60}, {255, 255, 255, 255});
        textured.texture = picture;
        list.add(textured);
    };
    const Image image = frame();
    expectPixel(image, 40, 20, {1, 0, 0}, "first pixel of the quad");
    expectPixel(image, 79, 59, {1, 0, 0}, "last pixel of the quad");
    expectPixel(image, 80, 40, {0, 0, 1}, "just right of it");
    expectPixel(image, 60, 60, {0, 0, 1}, "just above it");
    expectPixel(image, 210, 110, {0, 1, 0}, "inside the clip");
    expectPixel(image, 199, 110, {0, 0, 1}, "left of the clip");
    expectPixel(image, 210, 120, {0, 0, 1}, "above the clip");
    // Straight alpha: white at 128/255 over blue.
    expectPixel(image, 120, 170, {128 / 255.0f, 128 / 255.0f, 1}, "half-transparent white over blue");
    expectPixel(image, 250, 30, {1, 0, 0}, "the texture's bottom-left texel, bottom-left");
    expectPixel(image, 270, 50, {1, 1, 1}, "its top-right texel");
}

TEST_F(GlOverlay, ARenderTargetShowsInTheOverlay) {
    auto mirror = RenderTexture::create(32, 32);
    auto& eye = scene().createObject("mirror camera");
    eye.transform().setPosition({0, 0, -5});
    auto& camera = eye.addComponent<Camera>();
    camera.targetTexture = mirror;
    // Cameras of lower depth are drawn first, so the target is filled before the overlay shows it.
    camera.depth = -1;
    camera.clearFlags = ClearMode::SolidColor;
    camera.backgroundColor = {1, 1, 0, 1};
    auto red = Material::create(ShaderKind::Unlit);
    red->setColor({1, 0, 0, 1});
    scene().createObject("box").addComponent<MeshRenderer>(makeBoxMesh(), red);
    overlay.fill = [&](UiDrawList& list) {
        // The 32 × 32 target is stretched to 64 × 64, so screen pixel (32, 32) shows its centre
        // and (2, 2) lies near its corner.
        UiDrawCommand c = quad({0, 0}, {64, 64}, {255, 255, 255, 255});
        c.renderTexture = mirror;
        list.add(c);
    };
    const Image image = frame();
    expectPixel(image, 32, 32, {1, 0, 0}, "the box in the mirror");
    expectPixel(image, 2, 2, {1, 1, 0}, "the mirror's background");
    expectPixel(image, 100, 100, {0, 0, 1}, "the screen camera");
}

} // namespace
} // namespace engine::test
