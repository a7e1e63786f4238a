// The map of Turkey as the screens draw it: the filled land picture, and the route screen laid out at
// window sizes of every shape — the map keeps its proportions, stays inside its area and clear of the
// route column and the back button.

#include "content/map_frame.h"
#include "content/map_texture.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sefer::test {
namespace {

using engine::ui::Rect;

TEST(LandTexture, LandIsOpaqueAndTheSeasAreClear) {
    const content::MapFrame frame = content::turkeyMapFrame();
    const auto texture = content::makeLandTexture(frame, 640, {0.2f, 0.4f, 0.3f, 1});
    // The height follows from the frame's proportions. It is a whole number of pixels, hence the
    // tolerance: one pixel more or less shifts the ratio by about 0.0016.
    EXPECT_EQ(texture->width(), 640);
    EXPECT_NEAR(static_cast<float>(texture->height()) / texture->width(),
                (frame.max.y - frame.min.y) / (frame.max.x - frame.min.x), 0.01f);
    // toUnit() gives the place as a fraction of the picture, which is scaled to a pixel and cut to
    // a whole number. A place outside the frame would give a pixel outside the picture, so the
    // cases must lie within it.
    auto alphaAt = [&](float lat, float lon) {
        const glm::vec2 u = frame.toUnit(lat, lon);
        return texture
            ->getPixel(static_cast<int>(u.x * texture->width()), static_cast<int>(u.y * texture->height()))
            .a;
    };
    // Syria is land but has to read as clear, because only Turkey is filled. The Sea of Marmara
    // lies between Turkish shores, so a fill that ignored the inner coastline would fail there.
    const struct {
        const char* where;
        float lat, lon;
        bool land;
    } cases[] = {
        {"Ankara", 39.93f, 32.86f, true},   {"Erzurum", 39.90f, 41.27f, true},
        {"Edirne", 41.68f, 26.56f, true},   {"Konya", 37.87f, 32.48f, true},
        {"Black Sea", 42.6f, 34.0f, false}, {"Mediterranean", 35.9f, 31.0f, false},
        {"Aegean", 38.5f, 25.6f, false},    {"Sea of Marmara", 40.72f, 28.2f, false},
        {"Syria", 36.0f, 40.0f, false},
    };
    // The land colour has alpha 1, so 0.5 splits filled from clear. EXPECT lets the loop go on and
    // name every wrong place.
    for (const auto& c : cases)
        EXPECT_EQ(alphaAt(c.lat, c.lon) > 0.5f, c.land) << c.where;
}

/// One screen built into a bare engine whose UI lays out at any window size (no renderer or input
/// decides the size there).
struct ScreenLayout : ::testing::Test {
    // Owns what is provided to it; `ui` only points at the system it holds.
    engine::Engine engine;
    engine::ui::UiSystem* ui = nullptr;

    // The services go in before a scene is opened, so they are there when its builder runs. The
    // preferences live in memory, so no test reads or leaves a saved file.
    void SetUp() override {
        engine.provide<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
        ui = &engine.provide(std::make_unique<engine::ui::UiSystem>(engine));
        engine.catalogue().add(scenes::RotaSecimi, "RotaSecimi", content::buildRouteSelection);
        engine.catalogue().add(scenes::BiletSatisi, "BiletSatisi", content::buildTicketSales);
    }
    void open(int scene) {
        engine.loadScene(scene);
        engine.step();
    }
    /// Lays the screen out for a window of `size` pixels, as a resize does.
    void resize(glm::ivec2 size) {
        // The rectangles belong to the window size last laid out, so tests call this before they
        // measure.
        ui->setScreenSize(size);
        engine.runFrames(2);
    }
    // Looks at each root and then below it, and the first match wins. A missing name is reported
    // with ADD_FAILURE, since the ASSERT macros cannot be used in a function that returns a value;
    // the empty rectangle lets the test run on. The object found must have a RectTransform.
    Rect rectOf(const std::string& name) {
        for (const auto& root : engine.activeScene().roots())
            if (engine::GameObject* o = root->name() == name ? root.get() : root->findChild(name))
                return o->getComponent<engine::ui::RectTransform>()->screenRect();
        ADD_FAILURE() << "no object " << name;
        return {};
    }
};

// Strict comparisons: rectangles that only share an edge, one ending at x = 100 and the other
// starting there, do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The slack of half a pixel allows for rounding: an edge at 1920.4 is still inside a window 1920
// wide, one at 1920.6 is not.
bool inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// From nearly square (1280x1024, 1.25) to very wide (2560x1080, 2.37).
const glm::ivec2 kWindowSizes[] = {{1920, 1080}, {1280, 720},  {1024, 768},
                                   {800, 600},   {2560, 1080}, {1280, 1024}};

std::string named(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// The screen is opened once and resized in place, so every size after the first also checks that
// nothing is left over from the one before.
TEST_F(ScreenLayout, TheRouteMapKeepsItsShapeAndItsPlaceAtEveryWindowSize) {
    const content::MapFrame frame = content::turkeyMapFrame();
    const float aspect = frame.size().x / frame.size().y;
    open(scenes::RotaSecimi);
    for (const glm::ivec2 size : kWindowSizes) {
        resize(size);
        const Rect screen{{0, 0}, glm::vec2(size)};
        const Rect map = rectOf("Harita");
        EXPECT_NEAR(map.width() / map.height(), aspect, 0.01f) << named(size);
        EXPECT_TRUE(inside(map, rectOf("HaritaAlani"))) << named(size);
        EXPECT_TRUE(inside(rectOf("RotaBilgi"), screen)) << named(size);
        EXPECT_TRUE(inside(rectOf(controls::GeriButonu), screen)) << named(size);
        EXPECT_FALSE(overlaps(map, rectOf("RotaBilgi"))) << named(size);
        EXPECT_FALSE(overlaps(map, rectOf(controls::GeriButonu))) << named(size);
        EXPECT_FALSE(overlaps(map, rectOf("BaslikCubugu"))) << named(size);
        // Without this a map shrunk to a stamp would pass all the checks above; at 800 pixels wide
        // it must exceed 400.
        EXPECT_GT(map.width(), 0.5f * size.x) << named(size) << ": the map is the screen's main part";
    }
}

TEST_F(ScreenLayout, TheTicketCardAndItsButtonsStayApartAndOnScreen) {
    open(scenes::BiletSatisi);
    for (const glm::ivec2 size : kWindowSizes) {
        resize(size);
        const Rect screen{{0, 0}, glm::vec2(size)};
        const Rect card = rectOf("BiletKarti");
        // Both buttons must be on screen and off the card; the button's name in the message tells
        // which one failed.
        for (const char* button : {controls::GeriButonu, menu_screen::SeferBaslaButonu}) {
            EXPECT_TRUE(inside(rectOf(button), screen)) << button << " " << named(size);
            EXPECT_FALSE(overlaps(card, rectOf(button))) << button << " " << named(size);
        }
        EXPECT_TRUE(inside(card, screen)) << named(size);
        // The price slider is part of the card, so it is held to the card's edges and not just the
        // window's.
        EXPECT_TRUE(inside(rectOf("FiyatSlider"), card)) << named(size);
    }
}

} // namespace
} // namespace sefer::test
