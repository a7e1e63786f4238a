// Each screen's picture, held: the frame of every screen at 1280 × 720, reduced to 160 × 90 by averaging
// 8 × 8 blocks, is compared with its golden image in tests/window/golden/. The reduction and the tolerance
// absorb the software renderer's differences of a few levels; a moved panel, a missing map or a coach
// gone from its stand does not pass. A change of a screen's look is taken on purpose: run the test with
// SEFER_UPDATE_GOLDENS=1, look at the pictures it wrote, and commit them.

#include "platform/media/image_decoder.h"
#include "platform/render/png_file.h"
#include "state/keys.h"
#include "state/scene_indices.h"
#include "window_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace sefer::test {
namespace {

constexpr int kBlock = 8;
/// The mean difference of a channel over the whole picture, in levels of 255.
constexpr double kMeanTolerance = 3.0;
/// Blocks that may differ by more than kBlockTolerance in a channel: a few edges of text and lines.
constexpr double kChangedShare = 0.02;
constexpr int kBlockTolerance = 40;

engine::Image reduce(const engine::Image& frame) {
    const int w = frame.width / kBlock;
    const int h = frame.height / kBlock;
    engine::Image out = engine::Image::filled(w, h, {0, 0, 0, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kBlock; ++dy)
                    for (int dx = 0; dx < kBlock; ++dx)
                        sum += frame.rgba[(static_cast<std::size_t>(y * kBlock + dy) * frame.width +
                                           x * kBlock + dx) *
                                              4 +
                                          c];
                out.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                    static_cast<std::uint8_t>(sum / (kBlock * kBlock));
            }
    return out;
}

struct GoldenCase {
    const char* name;
    std::function<void(WindowGame&, scenario::ScenarioDriver&)> reach;
};

class GoldenScreens : public WindowGame, public ::testing::WithParamInterface<const char*> {
protected:
    void hold(const std::string& name) {
        frames(3);
        const engine::Image shot = reduce(frame());
        const std::filesystem::path golden = std::filesystem::path(SEFER_GOLDEN_DIR) / (name + ".png");
        if (const char* update = std::getenv("SEFER_UPDATE_GOLDENS"); update && std::string(update) == "1") {
            ASSERT_TRUE(engine::writePngFile(golden, shot).ok) << golden;
            std::cout << "golden image written: " << golden << '\n';
            return;
        }
        const engine::DecodeResult held = engine::decodeImageFile(golden);
        ASSERT_TRUE(held.ok()) << golden << ": " << held.error
                               << " (SEFER_UPDATE_GOLDENS=1 writes it from the screen as it is now)";
        ASSERT_EQ(held.image->width, shot.width);
        ASSERT_EQ(held.image->height, shot.height);
        double total = 0;
        int changed = 0;
        for (int i = 0; i < shot.width * shot.height; ++i) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(shot.rgba[std::size_t(i) * 4 + c]) -
                                       int(held.image->rgba[std::size_t(i) * 4 + c]));
                total += d;
                worst = std::max(worst, d);
            }
            changed += worst > kBlockTolerance ? 1 : 0;
        }
        const double mean = total / (shot.width * shot.height * 3.0);
        const double share = double(changed) / (shot.width * shot.height);
        const bool same = mean <= kMeanTolerance && share <= kChangedShare;
        if (!same) {
            // Beside the build: what the screen looks like now, to compare with the golden.
            engine::writePngFile(std::filesystem::current_path() / (name + ".actual.png"), shot);
            engine::writePngFile(std::filesystem::current_path() / (name + ".actual-full.png"), frame());
        }
        EXPECT_TRUE(same) << name << ": mean difference " << mean << " levels, " << share * 100
                          << " % of the blocks changed; the picture is in " << std::filesystem::current_path()
                          << " (SEFER_UPDATE_GOLDENS=1 takes the new look on purpose)";
    }
};

void ownSomeTerminals(scenario::ScenarioDriver& d) {
    for (int p : {6, 35, 7, 1, 61})
        d.setPref(keys::terminalKey(p), "1");
}

// clang-format off
const GoldenCase kCases[] = {
    {"ana_menu", [](WindowGame&, scenario::ScenarioDriver&) {}},
    {"terminaller", [](WindowGame&, scenario::ScenarioDriver& d) { ASSERT_TRUE(d.press("Terminaller")); }},
    {"rota", [](WindowGame&, scenario::ScenarioDriver& d) {
         ownSomeTerminals(d);
         ASSERT_TRUE(d.open(scenes::RotaSecimi));
         ASSERT_TRUE(d.press("34"));
         ASSERT_TRUE(d.press("6"));
     }},
    {"ikram", [](WindowGame&, scenario::ScenarioDriver& d) {
         ownSomeTerminals(d);
         ASSERT_TRUE(d.open(scenes::RotaSecimi));
         ASSERT_TRUE(d.press("34"));
         ASSERT_TRUE(d.press("6"));
         ASSERT_TRUE(d.press("RotaDevamButonu"));
     }},
    {"garaj", [](WindowGame&, scenario::ScenarioDriver& d) { ASSERT_TRUE(d.open(scenes::Garaj)); }},
    {"firma", [](WindowGame&, scenario::ScenarioDriver& d) { ASSERT_TRUE(d.open(scenes::FirmaSecimi)); }},
    {"bilet", [](WindowGame&, scenario::ScenarioDriver& d) { ASSERT_TRUE(d.open(scenes::BiletSatisi)); }},
    {"skinler", [](WindowGame&, scenario::ScenarioDriver& d) { ASSERT_TRUE(d.open(scenes::SkinEkrani)); }},
    {"yukleme", [](WindowGame&, scenario::ScenarioDriver& d) {
         d.setPref("HedefLevel", std::to_string(scenes::AnaMenu));
         ASSERT_TRUE(d.open(scenes::Yukleme));
     }},
    {"ogretici_1", [](WindowGame&, scenario::ScenarioDriver& d) { ASSERT_TRUE(d.open(scenes::Tutorial)); }},
    {"ogretici_3", [](WindowGame&, scenario::ScenarioDriver& d) {
         ASSERT_TRUE(d.open(scenes::Tutorial));
         ASSERT_TRUE(d.press("DokunAlani"));
         ASSERT_TRUE(d.press("DokunAlani"));
     }},
};
// clang-format on

TEST_P(GoldenScreens, ScreenLooksAsHeld) {
    const std::string name = GetParam();
    const GoldenCase* found = nullptr;
    for (const GoldenCase& c : kCases)
        if (name == c.name)
            found = &c;
    ASSERT_NE(found, nullptr);
    driver().setPref("Para", "12500");
    bootToMenu();
    found->reach(*this, driver());
    if (HasFatalFailure())
        return;
    hold(name);
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreens,
                         ::testing::Values("ana_menu", "terminaller", "rota", "ikram", "garaj", "firma",
                                           "bilet", "skinler", "yukleme", "ogretici_1", "ogretici_3"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace sefer::test
