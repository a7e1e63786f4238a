// A layout run that finds nothing moved keeps the last placement, and one that finds a single object
// moved places only that object's subtree again. Either way the result must be the one a whole pass
// gives: each case below changes one thing between two runs, once in a scene laid out by reuse and once
// in the same scene made to run a whole pass (an unrelated object created), and compares everything.

#include "ui_fixture.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::ui::test {
namespace {

/// A dashboard-like panel: a turning needle, a label, a column fitted to its rows, a slider and a list.
struct Board {
    explicit Board(UiFixture& f)
        : canvas(f.build.canvas("Canvas")),
          panel(f.build.panel(canvas.gameObject(), "Panel", UiRect::centered({100, -50}, {1200, 800}))),
          needle(
              f.build.panel(panel.gameObject(), "Needle", UiRect::anchored({0, 0}, {200, 200}, {20, 160}))),
          label(f.build.label(panel.gameObject(), "Speed", "0 km/h",
                              UiRect::anchored({1, 1}, {-20, -20}, {300, 60}))),
          column(f.build.rect(panel.gameObject(), "Column", UiRect::anchored({0, 1}, {40, -40}, {300, 10}))),
          slider(f.build.slider(panel.gameObject(), "Fuel", UiRect::anchored({0.5f, 0}, {0, 60}, {400, 40}),
                                0, 100, 50, false)),
          list(f.build.scrollView(panel.gameObject(), "List",
                                  UiRect::anchored({1, 0}, {-200, 200}, {300, 200}))) {
        auto& group = column.gameObject().addComponent<VerticalLayoutGroup>();
        group.spacing = 6;
        group.fitToContent = true;
        for (int i = 0; i < 3; ++i)
            rows.push_back(&f.build.label(column.gameObject(), "Row" + std::to_string(i), "Satır",
                                          UiRect::centered({0, 0}, {100, 40})));
        for (int i = 0; i < 6; ++i)
            f.build.panel(list.content.gameObject(), "Item" + std::to_string(i),
                          UiRect::centered({0, 0}, {100, 60}));
    }
    VerticalLayoutGroup& group() { return *column.gameObject().getComponent<VerticalLayoutGroup>(); }

    Canvas& canvas;
    Image& panel;
    Image& needle;
    Text& label;
    RectTransform& column;
    Slider& slider;
    ScrollView list;
    std::vector<Text*> rows;
};

/// Everything a layout leaves behind, object by object in tree order.
std::string placement(Scene& scene) {
    std::string out;
    const auto num = [&](float v) { out += std::to_string(v) + ' '; };
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        out += o.name() + ": ";
        const glm::vec3 p = o.transform().localPosition();
        num(p.x);
        num(p.y);
        if (const auto* rt = o.getComponent<RectTransform>()) {
            for (const glm::vec2 c : rt->screenCorners()) {
                num(c.x);
                num(c.y);
            }
            num(rt->anchoredPosition.x);
            num(rt->anchoredPosition.y);
            num(rt->sizeDelta.x);
            num(rt->sizeDelta.y);
        }
        if (const auto* text = o.getComponent<Text>()) {
            out += text->text + ' ';
            num(float(text->layout().quads.size()));
            for (const GlyphQuad& q : text->layout().quads)
                num(q.rect.min.x);
        }
        out += '\n';
        for (const auto& child : o.children())
            walk(*child);
    };
    for (const auto& root : scene.roots())
        walk(*root);
    for (const LaidOutGraphic& g : scene.system<UiLayout>().graphics()) {
        out += g.graphic ? g.graphic->gameObject().name() : "-";
        num(g.toScreen[3].x);
        num(g.toScreen[3].y);
        num(g.toScreen[0].x);
        num(g.toScreen[0].y);
        out += g.clip ? "clipped\n" : "\n";
    }
    return out;
}

struct ReuseCase {
    const char* what;
    std::function<void(Board&)> change;
    bool placesAgain; ///< a whole pass is expected (else the last one, or a subtree of it, is reused)
};

TEST(UiLayoutReuse, EveryChangeComesOutAsAWholePassWouldPlaceIt) {
    const ReuseCase cases[] = {
        {"nothing changed", [](Board&) {}, false},
        {"the needle turns",
         [](Board& b) {
             b.needle.transform().setLocalEulerAngles({0, 0, -35});
         },
         false},
        {"the panel moves by its transform",
         [](Board& b) {
             b.panel.transform().setLocalPosition({-40, 30, 0});
         },
         false},
        {"the panel grows: its anchored children follow",
         [](Board& b) {
             b.panel.rectTransform()->sizeDelta = {1400, 700};
         },
         false},
        {"the label gets a longer text", [](Board& b) { b.label.text = "112 km/h, yakıt az"; }, false},
        {"a row of the column grows", [](Board& b) { b.rows[1]->rectTransform()->sizeDelta.y = 90; }, true},
        {"the column's spacing", [](Board& b) { b.group().spacing = 20; }, false},
        {"the slider's value moves its fill", [](Board& b) { b.slider.setValue(80); }, true},
        {"the list scrolls", [](Board& b) { b.list.scroll.normalizedPosition.y = 0.25f; }, false},
        {"a row is hidden", [](Board& b) { b.rows[0]->gameObject().setActive(false); }, true},
        {"the canvas scales to another reference",
         [](Board& b) {
             b.canvas.referenceResolution = {1280, 720};
         },
         true},
    };
    for (const ReuseCase& c : cases) {
        UiFixture reused;
        Board a(reused);
        reused.layout();
        UiFixture whole;
        Board b(whole);
        whole.layout();
        const std::uint64_t before = reused.scene().system<UiLayout>().placements();

        c.change(a);
        c.change(b);
        reused.layout();
        whole.scene().createObject("Unrelated");  // makes the next run a whole pass
        reused.scene().createObject("Unrelated"); // the same tree in both, laid out no more
        whole.layout();

        EXPECT_EQ(placement(reused.scene()), placement(whole.scene())) << c.what;
        const std::uint64_t passes = reused.scene().system<UiLayout>().placements() - before;
        EXPECT_EQ(passes, c.placesAgain ? 1u : 0u) << c.what << ": whole passes";
    }
}

} // namespace
} // namespace engine::ui::test
