/*
 * Checks the triangles the UI makes from a scene: where they lie, their colours and texture
 * coordinates, and how they are batched into commands. The tests build graphics, ask for a draw
 * list, and then measure its vertices with the bounds and area helpers or read them by index. The
 * indexing relies on a quad being six vertices, with its bottom-left corner first and the opposite
 * corner third, and on quads being appended in drawing order. On the default screen one canvas
 * unit is one pixel and the canvas centre is (960, 540).
 */
#include "ui_fixture.h"

#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::ui::test {
namespace {

/// The screen bounds of every vertex of a draw list.
Rect boundsOf(const UiDrawList& list) {
    // The rectangle starts inside out so that the first vertex replaces both corners. An empty
    // list returns it that way, with a negative size.
    Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto& c : list.commands)
        for (const auto& v : c.vertices) {
            r.min = glm::min(r.min, v.position);
            r.max = glm::max(r.max, v.position);
        }
    return r;
}

// Adds up the area of each triangle, taking vertices in threes. The absolute value makes the
// winding irrelevant, and overlapping triangles count twice. A full 1000 × 50 quad gives two
// halves of 25000.
float areaOf(const UiDrawList& list) {
    float area = 0;
    for (const auto& c : list.commands)
        for (std::size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
            const glm::vec2 a = c.vertices[i].position, b = c.vertices[i + 1].position,
                            d = c.vertices[i + 2].position;
            area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    return area;
}

class DrawListTest : public ::testing::Test {
protected:
    // Builds a new list on each call, so nothing carries over from an earlier one. Tests call it
    // straight after changing the scene, without stepping the engine.
    UiDrawList draw() {
        UiDrawList list;
        f.ui.buildDrawList(f.scene(), list, f.input.screenSize());
        return list;
    }
    // A corner radius of 0 keeps the bar a plain shape, so its vertices show the fill alone.
    Image& bar(float amount) {
        Image& image = f.build.panel(canvas, "Bar", UiRect::centered({0, 0}, {1000, 50}), glm::vec4(1), 0.0f);
        image.type = Image::Type::Filled;
        image.fillAmount = amount;
        return image;
    }

    // Declared before canvas, whose initialiser already uses it.
    UiFixture f;
    GameObject& canvas = f.canvasObject();
};

struct FillCase {
    const char* what = nullptr;
    Image::FillMethod method = Image::FillMethod::Horizontal;
    int origin = 0;
    float amount = 0;
    Rect expected; ///< screen pixels
};

TEST_F(DrawListTest, FillAmountCoversThatPartOfTheImage) {
    // The bar spans x 460 … 1460 and y 515 … 565.
    const FillCase cases[] = {
        {"0.45 from the left",
         Image::FillMethod::Horizontal,
         Image::kOriginLeft,
         0.45f,
         {{460, 515}, {910, 565}}},
        {"0.45 from the right",
         Image::FillMethod::Horizontal,
         Image::kOriginRight,
         0.45f,
         {{1010, 515}, {1460, 565}}},
        {"0.2 from the bottom",
         Image::FillMethod::Vertical,
         Image::kOriginBottom,
         0.2f,
         {{460, 515}, {1460, 525}}},
        {"above 1 draws all",
         Image::FillMethod::Horizontal,
         Image::kOriginLeft,
         1.7f,
         {{460, 515}, {1460, 565}}},
    };
    // The filled length is the bar's side times the amount: 0.45 × 1000 = 450, which ends at x 910
    // from the left and starts at x 1010 from the right, while 0.2 × 50 = 10 ends at y 525 from
    // the bottom.
    for (const FillCase& c : cases) {
        Image& image = bar(c.amount);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        const Rect r = boundsOf(draw());
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f) << c.what;
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f) << c.what;
        // An amount such as 1.7 is limited when the bar is drawn, not when it is assigned.
        EXPECT_EQ(image.fillAmount, c.amount) << "the field keeps what was assigned";
        // The bounds take in the whole scene, so this bar has to be gone before the next case adds
        // its own.
        f.scene().destroy(image.gameObject());
        f.engine.step();
    }
}

TEST_F(DrawListTest, NothingFilledDrawsNothing) {
    bar(0.0f);
    EXPECT_TRUE(draw().commands.empty());
    // The empty bar is still in the scene here, so neither of the two may leave even a command
    // without vertices.
    bar(-0.5f);
    EXPECT_TRUE(draw().commands.empty());
}

TEST_F(DrawListTest, RadialFillCoversItsShareOfTheArea) {
    // From the top, each quarter turn sweeps one quarter of the rectangle.
    for (float amount : {0.25f, 0.5f, 0.75f, 1.0f}) {
        Image& image = bar(amount);
        image.fillMethod = Image::FillMethod::Radial360;
        image.fillOrigin = 2;
        // The expected area is the share of 50000 square pixels, so a quarter is 12500.
        EXPECT_NEAR(areaOf(draw()), 1000.0f * 50.0f * amount, 1.0f) << amount;
        f.scene().destroy(image.gameObject());
        f.engine.step();
    }
}

TEST_F(DrawListTest, FollowsTheScreenScale) {
    UiFixture half({960, 540});
    GameObject& c = half.canvasObject();
    half.build.panel(c, "Bar", UiRect::centered({0, 0}, {1000, 50}), glm::vec4(1), 0.0f);
    UiDrawList list;
    half.ui.buildDrawList(half.scene(), list, {960, 540});
    // Half the reference size in both directions scales the canvas by 0.5, and 1000 units become
    // 500 pixels.
    EXPECT_NEAR(boundsOf(list).width(), 500, 1e-3f);
}

TEST_F(DrawListTest, ColoursPicturesAndRoundedCorners) {
    auto picture = Texture::create(4, 2);
    Image& photo = f.build.image(canvas, "Photo", UiRect::centered({0, 0}, {400, 400}), picture, true);
    photo.color = {1, 0, 0, 0.5f};
    f.build.panel(canvas, "Panel", UiRect::centered({0, 0}, {300, 200}), glm::vec4(0, 0, 1, 1), 20.0f);
    const UiDrawList list = draw();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, picture);
    // The alpha of 0.5 comes to 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(list.commands[0].vertices[0].color, glm::u8vec4(255, 0, 0, 128));
    // Measured from the first command alone, since boundsOf would take in the panel as well.
    Rect photoRect{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto& v : list.commands[0].vertices) {
        photoRect.min = glm::min(photoRect.min, v.position);
        photoRect.max = glm::max(photoRect.max, v.position);
    }
    EXPECT_NEAR(photoRect.width(), 400, 1e-3f);
    EXPECT_NEAR(photoRect.height(), 200, 1e-3f) << "preserveAspect keeps the picture's 2:1";
    ASSERT_NE(list.commands[1].texture, nullptr) << "rounded corners come from the disc picture";
    // Rounded corners are drawn as nine pieces, each a quad of six vertices.
    EXPECT_EQ(list.commands[1].vertices.size(), 9u * 6u);
}

TEST_F(DrawListTest, NineSlicesKeepTheirBorders) {
    Image& frame = f.build.image(canvas, "Cerceve", UiRect::centered({0, 0}, {400, 100}),
                                 Texture::create(32, 32), false);
    frame.type = Image::Type::Sliced;
    frame.border = glm::vec4(8);
    const UiDrawList list = draw();
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& v = list.commands[0].vertices;
    ASSERT_EQ(v.size(), 9u * 6u);
    // The bottom-left corner piece: 8 × 8 pixels showing the texture's 8 × 8 corner.
    EXPECT_EQ(v[0].position, glm::vec2(760, 490));
    // The frame's bottom-left corner is at (760, 490), so the opposite corner of its first piece
    // is 8 pixels further each way. In the texture, 8 of 32 texels is 0.25.
    EXPECT_EQ(v[2].position, glm::vec2(768, 498));
    EXPECT_EQ(v[2].uv, glm::vec2(0.25f, 0.25f));
}

TEST_F(DrawListTest, CanvasesDrawBySortingOrderAndTreesInOrder) {
    GameObject& top = f.canvasObject(10, "Top");
    // This panel is made before the other two, so drawing in the order the panels were made would
    // put red first rather than last.
    f.build.panel(top, "OnTop", UiRect::centered({0, 0}, {10, 10}), glm::vec4(1, 0, 0, 1), 0.0f);
    GameObject& parent =
        f.build.panel(canvas, "Parent", UiRect::centered({0, 0}, {10, 10}), glm::vec4(0, 1, 0, 1), 0.0f)
            .gameObject();
    f.build.panel(parent, "Child", UiRect::centered({0, 0}, {10, 10}), glm::vec4(0, 0, 1, 1), 0.0f);
    const UiDrawList list = draw();
    ASSERT_EQ(list.commands.size(), 1u) << "plain quads batch into one command";
    const auto& v = list.commands[0].vertices;
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, glm::u8vec4(0, 255, 0, 255)) << "parent first";
    EXPECT_EQ(v[6].color, glm::u8vec4(0, 0, 255, 255)) << "then its child";
    EXPECT_EQ(v[12].color, glm::u8vec4(255, 0, 0, 255)) << "the later canvas last, though made first";
}

TEST_F(DrawListTest, TextDrawsGlyphsFromTheAtlasInTheirColours) {
    Text& label = f.build.label(canvas, "Yazi", "A<color=red>B</color>", UiRect::centered({0, 0}, {600, 100}),
                                40, TextAnchor::MiddleCenter, glm::vec4(1, 1, 1, 1));
    const UiDrawList list = draw();
    ASSERT_EQ(list.commands.size(), 1u);
    const UiDrawCommand& c = list.commands[0];
    ASSERT_NE(c.texture, nullptr);
    // Two glyphs of six vertices each: the colour tags change the second letter's colour but add
    // no quads of their own.
    ASSERT_EQ(c.vertices.size(), 12u);
    EXPECT_EQ(c.vertices[0].color, glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(c.vertices[6].color, glm::u8vec4(255, 0, 0, 255));
    for (const auto& v : c.vertices)
        EXPECT_EQ(v.position, glm::round(v.position)) << "glyphs on whole pixels";
    // The atlas holds the glyph's coverage where its quad samples it, and nothing around it.
    const glm::vec2 lo = c.vertices[0].uv, hi = c.vertices[2].uv;
    float ink = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const glm::vec2 uv = lo + (hi - lo) * glm::vec2(float(i) + 0.5f, float(j) + 0.5f) / 8.0f;
            // A letter leaves parts of its quad blank, so one sample could miss it. The strongest
            // of 64 samples, taken at the centres of an 8 × 8 grid, shows that the glyph is there.
            ink = std::max(ink, c.texture->getPixelBilinear(uv.x, uv.y).a);
        }
    EXPECT_GT(ink, 0.9f);
    // Just outside the quad's corner the atlas must be empty, or filtering at the edge would bring
    // in a neighbouring glyph.
    EXPECT_EQ(c.texture->getPixelBilinear(lo.x - 2.0f / 1024, lo.y - 2.0f / 1024).a, 0.0f);
    EXPECT_EQ(label.resolvedFontSize(), 40);
}

TEST_F(DrawListTest, ScrollViewsClipTheirContent) {
    ScrollView view = f.build.scrollView(canvas, "Liste", UiRect::centered({0, 0}, {600, 300}));
    f.build.panel(view.content.gameObject(), "Row", UiRect::centered({0, 0}, {100, 100}), glm::vec4(1), 0.0f);
    const UiDrawList list = draw();
    ASSERT_EQ(list.commands.size(), 2u) << "the viewport, then its clipped content";
    EXPECT_FALSE(list.commands[0].clip.has_value());
    ASSERT_TRUE(list.commands[1].clip.has_value());
    // The clip is x, y, width and height in pixels: 960 - 300 = 660 and 540 - 150 = 390. A command
    // carries a single clip, which is why the row cannot join the viewport's command.
    EXPECT_EQ(*list.commands[1].clip, glm::ivec4(660, 390, 600, 300));
}

TEST_F(DrawListTest, LinesThroughTheirPoints) {
    LineRenderer2D& line = f.build.line(canvas, "Yol", UiRect::fill(), glm::vec4(1), 10.0f);
    line.points = {{-100, 0}, {100, 0}};
    line.resolution = 20;
    UiDrawList list = draw();
    ASSERT_EQ(list.commands.size(), 1u);
    // The resolution counts pieces per span between two points, and this line has one span.
    EXPECT_EQ(list.commands[0].vertices.size(), 20u * 6u) << "twenty pieces";
    Rect r = boundsOf(list);
    EXPECT_NEAR(r.min.x, 860, 1e-3f);
    EXPECT_NEAR(r.max.x, 1060, 1e-3f);
    EXPECT_NEAR(r.height(), 10, 1e-3f);

    // Two equal points give the line no length and so no direction to widen it across.
    line.points = {{0, 0}, {0, 0}};
    EXPECT_TRUE(draw().commands.empty()) << "a collapsed line draws nothing";

    line.points = {{0, 0}, {100, 0}, {100, 100}};
    line.resolution = 8;
    line.smooth = true;
    const auto curve = line.tessellate();
    // Two spans of 8 pieces make 16 pieces and 17 points. The given points therefore fall on
    // indices 0, 8 and 16, and indices 4 and 12 are the middles of the spans.
    EXPECT_EQ(curve.size(), 17u);
    EXPECT_EQ(curve.front(), glm::vec2(0, 0));
    EXPECT_NEAR(glm::distance(curve.back(), glm::vec2(100, 100)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(curve[8], glm::vec2(100, 0)), 0.0f, 1e-4f)
        << "the curve passes through every point";
    // The curve may swing below the straight first span, but by less than 30.
    EXPECT_GT(curve[4].y, -30.0f);
    EXPECT_NE(curve[12].x, 100.0f) << "between the points it bends";
}

} // namespace
} // namespace engine::ui::test
