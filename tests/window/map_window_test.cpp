// The map's names in a real window: at the sizes the game is played at, no two city names overlap on
// the screen, and each name's glyphs fit the rectangle the placement kept for it.

#include "content/map_labels.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/keys.h"
#include "state/scene_indices.h"
#include "window_fixture.h"

#include <string>

namespace sefer::test {
namespace {

using engine::ui::Rect;

TEST_F(WindowGame, MapNamesNeverOverlapAt1280x720Or800x450) {
    bootToMenu();
    for (int p = 1; p <= 81; p += 2)
        driver().setPref(keys::terminalKey(p), "1");
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{800, 450}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        m_window->setSize(size);
        ASSERT_TRUE(driver().open(scenes::RotaSecimi));
        frames(4);
        auto* labels = engine().activeScene().findObjectOfType<content::MapLabels>();
        ASSERT_NE(labels, nullptr);
        std::vector<Rect> shown;
        for (const auto& e : labels->entries) {
            if (!e.marker || !e.marker->activeInHierarchy() || !e.label->activeSelf())
                continue;
            const Rect r = e.label->getComponent<engine::ui::RectTransform>()->screenRect();
            ASSERT_FALSE(r.empty()) << e.marker->name();
            for (const Rect& other : shown)
                EXPECT_TRUE(r.intersect(other).empty()) << e.marker->name() << " overlaps another name";
            shown.push_back(r);
            for (const auto& line : e.lines) {
                const auto* rect = line->gameObject().getComponent<engine::ui::RectTransform>();
                EXPECT_LE(line->layout().bounds.width(), rect->rect().width() + 0.5f)
                    << e.marker->name() << ": '" << line->text << "' is wider than its place";
            }
        }
        EXPECT_GT(shown.size(), 60u) << "most of the 81 cities are named";
    }
}

} // namespace
} // namespace sefer::test
