// A city drawn on the GL backend with its static parts merged: the same picture as the same city drawn
// shape by shape, within a small tolerance, also after a merged house is deactivated and a merged street
// lamp destroyed; at most 200 draws for the camera's pass; and what moves is never merged.

#include "app/game_session.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesa_driver_pin.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace sefer::test {
namespace {

struct Difference {
    double share = 0; ///< of the pixels, those with a channel more than the tolerance apart
    int largest = 0;  ///< the largest channel difference, 0 … 255
};

Difference compare(const engine::Image& a, const engine::Image& b, int tolerance) {
    Difference d;
    if (a.width != b.width || a.height != b.height)
        return {1.0, 255};
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance)
            ++off;
    }
    d.share = double(off) / (double(a.rgba.size()) / 4);
    return d;
}

// At midday, and at night when the lamps' light pools are drawn (transparent, so never merged): the
// session's clock shows the test's hour.
class CityRender : public ::testing::TestWithParam<float> {
protected:
    TempDir dataDir{"sefer-cityrender-"};
    std::atomic<float> hour{kPinnedHour};
    engine::Log windowLog;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<app::GameSession> session;
    engine::Renderer* renderer = nullptr;

    void SetUp() override {
        hour = GetParam();
        windowLog.setEcho(false);
        engine::WindowOptions options;
        options.size = {480, 270};
        options.hidden = true;
        options.vsync = false;
        options.targetFrameRate = 0;
        auto opened = engine::Window::open(windowLog, options);
        ASSERT_NE(opened.window, nullptr) << "no GL window: " << opened.error;
        window = std::move(opened.window);
        engine::test::pinLoadedGlDrivers();
        app::SessionOptions pinned = pinnedSessionOptions(dataDir.path(), hour);
        pinned.memoryPrefs = true;
        pinned.window = window.get();
        session = std::make_unique<app::GameSession>(std::move(pinned));
        renderer = session->engine().find<engine::Renderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(std::string(renderer->backend().name()), "gl33");
        // The default quality, not the Düşük a software rasteriser starts with: its short draw distance
        // leaves out far houses one by one but draws a merged cell whole.
        renderer->setShadowMapSize(2048);
        renderer->setQuality({.drawDistance = 600});
        session->engine().loadScene(scenes::cityIndex(34));
        for (int i = 0; i < 3; ++i)
            step();
    }
    void TearDown() override {
        if (session) {
            EXPECT_FALSE(session->engine().log().contains("GL reported error"));
        }
        session.reset();
        window.reset();
    }
    engine::Scene& scene() { return session->engine().activeScene(); }
    void step() {
        window->beginFrame();
        session->engine().step();
        window->endFrame();
    }
    /// The scene as it stands, drawn again without stepping it, so both pictures show the same moment.
    engine::Image picture(bool batching) {
        renderer->setStaticBatching(batching);
        window->beginFrame();
        renderer->render(scene());
        window->endFrame();
        renderer->setStaticBatching(true);
        return window->readFrame();
    }
    void expectSamePicture(const char* when) {
        const engine::Image unmerged = picture(false);
        const int unmergedDraws = renderer->lastFrame().drawItems;
        const engine::Image merged = picture(true);
        const int mergedDraws = renderer->lastFrame().drawItems;
        const Difference d = compare(merged, unmerged, 8);
        EXPECT_LT(d.share, 0.0002) << when << ": largest difference " << d.largest;
        EXPECT_LE(mergedDraws, 200) << when;
        EXPECT_LT(mergedDraws * 3, unmergedDraws) << when;
    }
    /// The object of `holder` nearest the camera among those whose middle it shows, so that taking it
    /// away shows.
    engine::GameObject& nearestInView(const char* holder) {
        const auto* camera = scene().findObjectOfType<engine::Camera>();
        const glm::mat4 viewProjection = camera->projectionMatrix(480.0f / 270.0f) * camera->viewMatrix();
        const glm::vec3 eye = camera->transform().position();
        engine::GameObject* best = nullptr;
        for (const auto& c : scene().find(holder)->children()) {
            const glm::vec4 clip = viewProjection * glm::vec4(c->transform().position(), 1);
            if (clip.w <= 0 || std::abs(clip.x / clip.w) > 0.8f || std::abs(clip.y / clip.w) > 0.8f)
                continue;
            if (!best || glm::length(c->transform().position() - eye) <
                             glm::length(best->transform().position() - eye))
                best = c.get();
        }
        EXPECT_NE(best, nullptr) << "nothing of " << holder << " in view";
        return best ? *best : *scene().find(holder);
    }
};

TEST_P(CityRender, TheMergedCityDrawsTheSamePictureAsShapeByShape) {
    expectSamePicture("as built");
}

TEST_P(CityRender, StaysTheSamePictureWhenMergedObjectsAreDeactivatedOrDestroyed) {
    const engine::Image built = picture(true);
    engine::GameObject& house = nearestInView("Binalar");
    ASSERT_TRUE(house.getComponent<engine::MeshRenderer>()->batched());
    house.setActive(false);
    step();
    const engine::Image withoutHouse = picture(true);
    EXPECT_GT(compare(withoutHouse, built, 8).share, 0.0) << "the house was in view";
    expectSamePicture("a house deactivated");

    scene().destroy(nearestInView("SokakLambalari"));
    step(); // the lamp goes at the end of this frame
    EXPECT_GT(compare(picture(true), withoutHouse, 8).share, 0.0) << "the lamp was in view";
    expectSamePicture("a lamp destroyed");

    house.setActive(true);
    step();
    expectSamePicture("the house back");
}

TEST_P(CityRender, WhatMovesIsNeverMerged) {
    int moving = 0;
    auto expectApart = [&](const engine::GameObject& root) {
        for (const engine::MeshRenderer* r : root.getComponentsInChildren<engine::MeshRenderer>(true)) {
            EXPECT_FALSE(r->batched()) << r->gameObject().name();
            ++moving;
        }
    };
    // The passengers' group may be put away until a trip needs it: looked up among every root.
    for (const auto& root : scene().roots()) {
        if (root->name() == "Yolcular")
            expectApart(*root);
        if (engine::GameObject* barrier = root->findChild("Bariyer"))
            expectApart(*barrier);
    }
    EXPECT_GT(moving, 20) << "passengers and barrier arms were looked at";
}

INSTANTIATE_TEST_SUITE_P(Hours, CityRender, ::testing::Values(12.0f, 22.5f));

} // namespace
} // namespace sefer::test
