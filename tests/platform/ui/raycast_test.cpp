/*
 * Checks which objects a pointer position hits, and in which order, on scenes that have been laid
 * out. Hits come front to back: a higher canvas sorting order first, then later siblings before
 * earlier ones. Names at a point are compared as whole lists, so an extra hit fails a test as
 * surely as a missing one. Positions are pixels on a 1920 by 1080 screen, where one canvas unit is
 * one pixel.
 */
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace engine::ui::test {
namespace {

std::vector<std::string> namesAt(const EventSystem& es, glm::vec2 p) {
    std::vector<std::string> out;
    for (const UiHit& h : es.raycastAll(p))
        out.push_back(h.object->name());
    return out;
}

class RaycastTest : public ::testing::Test {
protected:
    RaycastTest() : es(f.build.eventSystem()) {}

    Button& button(GameObject& parent, const char* name, glm::vec2 position) {
        return f.build.button(parent, name, name, UiRect::centered(position, {200, 100}));
    }

    // Declared before es and canvas because members are initialised in declaration order and both
    // are obtained from the fixture.
    UiFixture f;
    EventSystem& es;
    GameObject& canvas = f.canvasObject();
    const glm::vec2 centre{960, 540};
};

TEST_F(RaycastTest, TopMostFirst) {
    button(canvas, "Alt", {0, 0});
    button(canvas, "Ust", {50, 0}); // a later sibling draws on top
    GameObject& panel = f.build.panel(canvas, "Panel", UiRect::centered({0, 0}, {1000, 600})).gameObject();
    panel.setAsFirstSibling(); // under both buttons now
    GameObject& overlay = f.canvasObject(5, "Overlay");
    f.build.panel(overlay, "Uyari", UiRect::centered({0, 0}, {300, 300}));
    f.layout();

    // At x = 970 all four rectangles overlap. At x = 880 the point is still inside Alt, which
    // spans 860 to 1060, but left of Ust, which starts at 910. At y = 740 it is above the buttons
    // and above Uyari, which ends at 690, so the panel alone remains.
    EXPECT_EQ(namesAt(es, centre + glm::vec2(10, 0)),
              (std::vector<std::string>{"Uyari", "Ust", "Alt", "Panel"}));
    EXPECT_EQ(namesAt(es, centre + glm::vec2(-80, 0)), (std::vector<std::string>{"Uyari", "Alt", "Panel"}));
    EXPECT_EQ(namesAt(es, centre + glm::vec2(0, 200)), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(namesAt(es, {5, 5}).empty());
}

// Creation order is the reverse of what is wanted for the front canvas: it is made before Back,
// and its button before the other two. The fixture's canvas must sort between -1 and 3.
TEST_F(RaycastTest, SortingOrderBeatsCreationOrder) {
    GameObject& front = f.canvasObject(3, "Front");
    button(front, "OnTop", {0, 0});
    GameObject& back = f.canvasObject(-1, "Back");
    button(back, "Below", {0, 0});
    button(canvas, "Middle", {0, 0});
    f.layout();
    EXPECT_EQ(namesAt(es, centre), (std::vector<std::string>{"OnTop", "Middle", "Below"}));
}

// All five buttons share one rectangle, so nothing but their switches can tell them apart. The
// first three drop out of the result entirely, while a button that is not interactable stays as a
// hit with a null handler, so it still covers what lies behind it.
TEST_F(RaycastTest, SkipsWhatDoesNotTakeThePointer) {
    Button& inactive = button(canvas, "Inactive", {0, 0});
    Button& noTarget = button(canvas, "NoTarget", {0, 0});
    Button& disabled = button(canvas, "Disabled", {0, 0});
    Button& locked = button(canvas, "Locked", {0, 0});
    button(canvas, "Open", {0, 0});
    inactive.gameObject().setActive(false);
    noTarget.getComponent<Image>()->raycastTarget = false;
    disabled.getComponent<Image>()->setEnabled(false);
    locked.interactable = false;
    f.layout();

    const auto hits = es.raycastAll(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Open");
    EXPECT_EQ(hits[0].handler.get(), hits[0].object->getComponent<Button>());
    EXPECT_EQ(hits[1].object->name(), "Locked") << "a locked button still stops the ray";
    EXPECT_EQ(hits[1].handler, nullptr) << "but takes no input";
}

TEST_F(RaycastTest, TurnedAndClippedElements) {
    RectTransform& needle =
        *f.build
             .panel(canvas, "Ibre", UiRect{glm::vec2(0.5f), glm::vec2(0.5f), {0.5f, 0.0f}, {0, 0}, {20, 200}})
             .rectTransform();
    needle.transform().setLocalEulerAngles({0, 0, -90});
    ScrollView view = f.build.scrollView(canvas, "Liste", UiRect::centered({0, -300}, {400, 200}));
    for (int i = 0; i < 6; ++i)
        f.build.button(view.content.gameObject(), "Row" + std::to_string(i), "",
                       UiRect::centered({0, 0}, {0, 100}));
    f.layout();

    // The needle now covers x from 960 to 1160 and y from 530 to 550, so x = 1110 is on it. The
    // point 150 above the centre was inside it before the turn.
    EXPECT_EQ(namesAt(es, centre + glm::vec2(150, 0)), (std::vector<std::string>{"Ibre"}))
        << "along the turned needle";
    EXPECT_TRUE(namesAt(es, centre + glm::vec2(0, 150)).empty()) << "where it pointed before";

    const Rect viewport = view.scroll.getComponent<RectTransform>()->screenRect();
    // The viewport reaches from y = 140 to 340. Row0 takes the top 100 of it, so y = 300 falls on
    // that row.
    const auto atTop = namesAt(es, viewport.center() + glm::vec2(0, 60));
    ASSERT_FALSE(atTop.empty());
    EXPECT_EQ(atTop[0], "Row0");
    const Rect hiddenRow =
        f.scene().find("Canvas/Liste/Content/Row2")->getComponent<RectTransform>()->screenRect();
    // These two asserts keep the last check meaningful: the row must be wholly outside the
    // viewport yet on the screen, so that an empty result can come from clipping and not from a
    // point beyond the screen's edge.
    ASSERT_LT(hiddenRow.max.y, viewport.min.y) << "below the viewport, still on screen";
    ASSERT_GT(hiddenRow.min.y, 0.0f);
    EXPECT_TRUE(namesAt(es, hiddenRow.center()).empty()) << "what the viewport cuts away cannot be hit";
}

// Uses the bare fixture, because RaycastTest creates an event system in its constructor. The
// missing event system is reported as an error, so callers can tell it from a pointer that simply
// hit nothing.
TEST(UiRaycast, NoEventSystemNoRaycast) {
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    f.build.button(canvas, "Button", "", UiRect::centered({0, 0}, {200, 100}));
    f.layout();
    EXPECT_EQ(EventSystem::current(f.scene()), nullptr);
    const UiRaycastResult none = raycastUi(f.scene(), {960, 540});
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.error, UiRaycastError::NoEventSystem);
    EXPECT_EQ(none.reason(), "no event system");

    // No second layout is run: the new event system must work with the placement that already
    // exists, and raycastUi must look for it afresh.
    f.build.eventSystem();
    const UiRaycastResult some = raycastUi(f.scene(), {960, 540});
    EXPECT_TRUE(some.ok());
    EXPECT_EQ(some.hits.size(), 1u);
}

} // namespace
} // namespace engine::ui::test
