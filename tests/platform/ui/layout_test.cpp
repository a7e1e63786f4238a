/*
 * Checks where the layout puts rectangles: by anchors and canvas scale, by transforms, inside
 * columns and grids, and in scroll views. The tests build a tree, run the fixture's layout and
 * compare the resulting screen rectangles with sums worked out by hand. Positions, sizes and
 * scroll values take effect at the next layout run, so each change is followed by one before
 * rectangles are read. Screen pixels have y upwards, which is why tops are maxima and lists grow
 * towards smaller y.
 */
#include "ui_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::ui::test {
namespace {

struct ScreenCase {
    const char* what;
    glm::ivec2 screen;
    float scale; ///< expected canvas scale factor at match 0.5
};

TEST(UiLayout, AnchorsFollowTheScreenSize) {
    const ScreenCase cases[] = {
        {"reference size", {1920, 1080}, 1.0f},
        {"smaller 16:9", {1280, 720}, 2.0f / 3.0f},
        {"wider, same height", {2560, 1080}, std::sqrt(2560.0f / 1920.0f)},
        {"4:3", {1024, 768}, std::sqrt(1024.0f / 1920.0f * 768.0f / 1080.0f)},
    };
    // The expected scale is the square root of the width ratio times the height ratio to 1920 ×
    // 1080. For 1024 × 768 that is the root of 0.533 × 0.711, about 0.616. Offsets and sizes are
    // multiplied by it, but anchors stay at their fraction of the screen.
    for (const ScreenCase& c : cases) {
        UiFixture f(c.screen);
        GameObject& canvas = f.canvasObject();
        RectTransform& corner =
            f.build.rect(canvas, "TopRight", UiRect::anchored({1, 1}, {-40, -40}, {240, 96}));
        RectTransform& fill = f.build.rect(canvas, "Fill", UiRect::fill(20));
        RectTransform& centre = f.build.rect(canvas, "Centre", UiRect::centered({100, 50}, {200, 100}));
        f.layout();

        EXPECT_NEAR(canvas.getComponent<Canvas>()->scaleFactor(c.screen), c.scale, 1e-4f) << c.what;
        const glm::vec2 screen(c.screen);
        const Rect r = corner.screenRect();
        EXPECT_NEAR(r.max.x, screen.x - 40 * c.scale, 0.01f) << c.what;
        EXPECT_NEAR(r.max.y, screen.y - 40 * c.scale, 0.01f) << c.what;
        EXPECT_NEAR(r.width(), 240 * c.scale, 0.01f) << c.what;
        const Rect fr = fill.screenRect();
        EXPECT_NEAR(fr.min.x, 20 * c.scale, 0.01f) << c.what;
        EXPECT_NEAR(fr.max.y, screen.y - 20 * c.scale, 0.01f) << c.what;
        // At 1280 × 720 the canvas is still 1280 / (2/3) = 1920 units wide, less the margin of 20
        // on both sides: 1880.
        EXPECT_NEAR(fill.rect().width(), screen.x / c.scale - 40, 0.01f)
            << c.what << ": local size in canvas units";
        EXPECT_NEAR(centre.screenRect().center().x, screen.x * 0.5f + 100 * c.scale, 0.01f) << c.what;
    }
}

TEST(UiLayout, TransformAndAnchoredPositionStayInStep) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    RectTransform& map = f.build.rect(canvas, "Map", UiRect::centered({0, 0}, {1000, 800}));
    RectTransform& marker = f.build.rect(map.gameObject(), "34", UiRect::centered({-300, 120}, {40, 40}));
    f.layout();
    EXPECT_EQ(marker.transform().localPosition(), glm::vec3(-300, 120, 0))
        << "the local position is the pivot's place relative to the parent's pivot";

    // Moving the transform moves the rectangle, and anchoredPosition follows.
    marker.transform().setLocalPosition({10, 20, 0});
    // The layout carries over whichever side was changed since its last run: here the transform
    // into anchoredPosition, further down anchoredPosition into the transform.
    f.layout();
    EXPECT_EQ(marker.anchoredPosition, glm::vec2(10, 20));
    EXPECT_NEAR(marker.screenRect().center().x, 960 + 10, 1e-3f);

    // With other anchors the two differ by the anchor's reference point.
    marker.setAnchors({0, 0}, {0, 0});
    marker.anchoredPosition = {50, 60};
    f.layout();
    // The map is 1000 × 800 with its pivot in the middle, so its bottom-left corner, now the
    // marker's anchor, is at (-500, -400) from that pivot.
    EXPECT_EQ(marker.transform().localPosition(), glm::vec3(-500 + 50, -400 + 60, 0));
}

TEST(UiLayout, TemplateCopiesPlacedByPositionKeepIt) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    RectTransform& content = f.build.rect(canvas, "Content", UiRect::centered({0, 0}, {600, 900}));
    f.layout();
    Template button{"Button", [&](Scene& s) -> GameObject& {
                        GameObject& o = s.createObject("FirmaButonu");
                        UiRect::centered({0, 0}, {400, 80}).applyTo(o.addComponent<RectTransform>());
                        return o;
                    }};
    // The position is given before the copy has a parent. It has to survive setParent and then win
    // over the anchored position of (0, 0) that the template sets, or the copy would land in the
    // middle of the content.
    GameObject& copy = f.scene().instantiate(button, {0, -180, 0}, glm::quat(1, 0, 0, 0));
    copy.setParent(&content.gameObject());
    f.layout();
    const RectTransform& rt = *copy.getComponent<RectTransform>();
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(0, -180));
    EXPECT_NEAR(rt.screenRect().center().y, 540 - 180, 1e-3f);
}

TEST(UiLayout, TurnedRectanglesTurnAboutTheirPivot) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    // The pivot is the middle of the bottom edge and sits at the canvas centre, so a turn swings
    // the 200 long side around (960, 540).
    RectTransform& needle = f.build.rect(
        canvas, "Ibre", UiRect{glm::vec2(0.5f), glm::vec2(0.5f), {0.5f, 0.0f}, {0, 0}, {20, 200}});
    needle.transform().setLocalEulerAngles({0, 0, -90});
    f.layout();
    const Rect r = needle.screenRect();
    // Pointing up at first, the needle now points right from the centre.
    EXPECT_NEAR(r.min.x, 960, 0.01f);
    EXPECT_NEAR(r.max.x, 1160, 0.01f);
    // The screen rectangle is the upright box around the turned corners, so the needle's width of
    // 20 becomes its height.
    EXPECT_NEAR(r.height(), 20, 0.01f);
}

TEST(UiLayout, ColumnLinesUpChildrenAndFitsItsHeight) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    RectTransform& list = f.build.rect(canvas, "Content", UiRect::centered({0, 0}, {500, 100}));
    auto& column = list.gameObject().addComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    column.padding = RectOffset{20, 20, 30, 30};
    column.fitToContent = true;
    std::vector<RectTransform*> rows;
    rows.reserve(3);
    for (int i = 0; i < 3; ++i)
        rows.push_back(
            &f.build.rect(list.gameObject(), "Row" + std::to_string(i), UiRect::centered({0, 0}, {100, 80})));
    // If this row counted, it would add its 80 and one more gap of 10 to the height expected
    // below.
    GameObject& hidden =
        f.build.rect(list.gameObject(), "Hidden", UiRect::centered({0, 0}, {100, 80})).gameObject();
    hidden.setActive(false);
    f.layout();

    EXPECT_FLOAT_EQ(list.rect().height(), 30 + 3 * 80 + 2 * 10 + 30) << "inactive children take no room";
    // Read after the layout, because fitting changes the list's height from 100 to 320 and moves
    // its top edge.
    const float top = list.screenRect().max.y;
    for (int i = 0; i < 3; ++i) {
        const Rect r = rows[std::size_t(i)]->screenRect();
        // Each row starts 90 below the one before, its height of 80 plus the gap of 10, after the
        // top padding of 30.
        EXPECT_NEAR(r.max.y, top - 30 - float(i) * 90, 1e-3f) << i;
        EXPECT_NEAR(r.width(), 500 - 40, 1e-3f) << "rows take the inner width";
    }
}

TEST(UiLayout, GridFillsRowsFromTheTopLeft) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    RectTransform& area = f.build.rect(canvas, "Grid", UiRect::anchored({0, 1}, {0, 0}, {350, 400}));
    auto& grid = area.gameObject().addComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    std::vector<RectTransform*> cells;
    cells.reserve(5);
    for (int i = 0; i < 5; ++i)
        cells.push_back(
            &f.build.rect(area.gameObject(), "C" + std::to_string(i), UiRect::centered({0, 0}, {1, 1})));
    f.layout();
    // Three columns need 3 × 100 + 2 × 10 = 320 and fit into 350, while four would need 430.
    EXPECT_EQ(grid.columnCount(350), 3);
    // Index 4 is row 1, column 1, counting from 0. It starts one cell and one gap in: 100 + 10
    // across and 50 + 5 down. The cell size replaces the 1 × 1 it was built with.
    EXPECT_NEAR(cells[4]->screenRect().min.x, 110, 1e-3f) << "second column of the second row";
    EXPECT_NEAR(cells[4]->screenRect().max.y, 1080 - 55, 1e-3f);
    EXPECT_NEAR(cells[4]->screenRect().width(), 100, 1e-3f);
}

TEST(UiLayout, ScrollViewPlacesItsContentByNormalizedPosition) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    ScrollView view = f.build.scrollView(canvas, "Liste", UiRect::centered({0, 0}, {600, 300}), 0.0f);
    for (int i = 0; i < 10; ++i)
        f.build.rect(view.content.gameObject(), "Row" + std::to_string(i),
                     UiRect::centered({0, 0}, {100, 100}));
    f.layout();
    const Rect viewport = view.scroll.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(view.content.screenRect().max.y, viewport.max.y, 1e-3f) << "a list starts at its top";
    // Ten rows of 100 without gaps make 1000, of which the view shows 300. Across it nothing is
    // hidden.
    EXPECT_EQ(view.scroll.hiddenSize(), glm::vec2(0, 700));

    view.scroll.normalizedPosition.y = 0;
    f.layout();
    EXPECT_NEAR(view.content.screenRect().min.y, viewport.min.y, 1e-3f) << "0 shows its bottom";

    view.scroll.normalizedPosition.y = 0.5f;
    f.layout();
    EventSystem& es = f.build.eventSystem();
    es.processScroll(viewport.center(), {0, 1}); // the wheel up by one line of 60, over a row
    // A scroll is measured against the hidden height, so 60 of 700 adds about 0.086.
    EXPECT_NEAR(view.scroll.normalizedPosition.y, 0.5f + 60.0f / 700.0f, 1e-5f);
    // The list covers x 660 to 1260 and y 390 to 690, so this point misses it.
    es.processScroll({10, 10}, {0, 1});
    EXPECT_NEAR(view.scroll.normalizedPosition.y, 0.5f + 60.0f / 700.0f, 1e-5f) << "not over the list";
    // The amount is in wheel lines, so 100 of them ask for 6000 with just 700 hidden. A distance
    // of 100 pixels would have stopped at about 0.73.
    view.scroll.scroll({0, 100});
    EXPECT_EQ(view.scroll.normalizedPosition.y, 1.0f) << "clamped at the end";
}

TEST(UiLayout, AListShorterThanItsViewStaysAtTheTop) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    ScrollView view = f.build.scrollView(canvas, "Liste", UiRect::centered({0, 0}, {600, 660}), 0.0f);
    for (int i = 0; i < 3; ++i)
        f.build.rect(view.content.gameObject(), "Row" + std::to_string(i),
                     UiRect::centered({0, 0}, {100, 100}));
    // Three rows of 100 leave the 660 high view partly empty. With nothing hidden the position has
    // no range to act on, so both of its ends must give the same placement.
    for (float n : {1.0f, 0.0f}) {
        view.scroll.normalizedPosition.y = n;
        f.layout();
        const Rect viewport = view.scroll.getComponent<RectTransform>()->screenRect();
        EXPECT_EQ(view.scroll.hiddenSize().y, 0.0f);
        EXPECT_NEAR(view.content.screenRect().max.y, viewport.max.y, 1e-3f)
            << "the first row shows where a list starts, not at the view's foot (position " << n << ")";
    }
}

} // namespace
} // namespace engine::ui::test
