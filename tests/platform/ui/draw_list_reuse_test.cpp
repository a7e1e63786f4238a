// The draw list keeps each graphic's triangles and emits them again while nothing they are made from
// changed. Each case changes one thing between two lists and compares the second with a list of the same
// scene drawn with nothing kept (as after a scene change), which populates every graphic.

#include "ui_fixture.h"

#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace engine::ui::test {
namespace {

struct Panel {
    explicit Panel(UiFixture& f)
        : canvas(f.canvasObject()),
          back(f.build.panel(canvas, "Back", UiRect::centered({0, 0}, {900, 500}), {0.2f, 0.2f, 0.3f, 1})),
          gauge(f.build.image(back.gameObject(), "Fuel", UiRect::anchored({0, 0}, {40, 40}, {300, 30}),
                              nullptr, false)),
          label(f.build.label(back.gameObject(), "Speed", "42 km/h",
                              UiRect::anchored({1, 1}, {-20, -20}, {300, 60}))),
          picture(Texture::create(4, 4)) {
        gauge.type = Image::Type::Filled;
        gauge.fillAmount = 0.5f;
    }
    GameObject& canvas;
    Image& back;
    Image& gauge;
    Text& label;
    std::shared_ptr<Texture> picture;
};

bool sameList(const UiDrawList& a, const UiDrawList& b) {
    if (a.commands.size() != b.commands.size())
        return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const UiDrawCommand &x = a.commands[i], &y = b.commands[i];
        if (x.texture != y.texture || x.renderTexture != y.renderTexture || x.clip != y.clip ||
            x.vertices.size() != y.vertices.size() ||
            std::memcmp(x.vertices.data(), y.vertices.data(), x.vertices.size() * sizeof(UiVertex)) != 0)
            return false;
    }
    return true;
}

UiDrawList drawn(UiFixture& f) {
    UiDrawList list;
    f.ui.buildDrawList(f.scene(), list, f.input.screenSize());
    return list;
}

/// The list with every graphic populated again: the UI system forgets what it kept when a scene goes.
UiDrawList drawnAfresh(UiFixture& f) {
    f.ui.sceneUnloading(f.scene());
    f.ui.sceneActivated(f.scene());
    return drawn(f);
}

TEST(DrawListReuse, KeptTrianglesComeOutAsFreshOnes) {
    struct Case {
        const char* what;
        std::function<void(Panel&)> change;
        int populated; ///< graphics made again for the second list
    };
    const Case cases[] = {
        {"nothing changed", [](Panel&) {}, 0},
        {"a colour",
         [](Panel& p) {
             p.back.color = {1, 0, 0, 1};
         },
         1},
        {"a gauge's fill", [](Panel& p) { p.gauge.fillAmount = 0.75f; }, 1},
        {"a picture", [](Panel& p) { p.gauge.texture = p.picture; }, 1},
        {"a label's text", [](Panel& p) { p.label.text = "108 km/h"; }, 1},
        {"the panel moves: all three with it",
         [](Panel& p) {
             p.back.transform().setLocalPosition({30, 10, 0});
         },
         3},
        {"a button's tint",
         [](Panel& p) {
             p.gauge.setTint({0.5f, 0.5f, 0.5f, 1});
         },
         1},
        {"the label hidden", [](Panel& p) { p.label.gameObject().setActive(false); }, 0},
    };
    for (const Case& c : cases) {
        UiFixture kept;
        Panel a(kept);
        drawn(kept);
        const std::uint64_t before = kept.ui.populated();
        c.change(a);
        const UiDrawList second = drawn(kept);
        EXPECT_EQ(kept.ui.populated() - before, std::uint64_t(c.populated)) << c.what;
        EXPECT_TRUE(sameList(second, drawnAfresh(kept))) << c.what;
    }
}

TEST(DrawListReuse, AGraphicMadeWhereAnotherWasIsPopulated) {
    // A label destroyed and another made in its place, same rectangle and colour, different words.
    UiFixture f;
    GameObject& canvas = f.canvasObject();
    f.build.label(canvas, "Old", "Ankara", UiRect::centered({0, 0}, {400, 80}));
    drawn(f);
    f.scene().destroy(*f.scene().find("Old"));
    f.engine.step();
    f.build.label(canvas, "New", "İstanbul", UiRect::centered({0, 0}, {400, 80}));
    const UiDrawList list = drawn(f);
    EXPECT_TRUE(sameList(list, drawnAfresh(f)));
}

} // namespace
} // namespace engine::ui::test
