// UI costs per frame: laying out a rich-text label, and laying out and drawing a route map of 81 city
// markers with their labels.

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;
using namespace engine::ui;

// 200 visible letters, Turkish ones among them, with nested bold and colour tags.
std::string richLabel() {
    std::string text;
    // One pass over the six pieces shows 100 bytes of UTF-8 once the tags are gone (ı and ş count
    // two, → three), so the loop below ends after two passes, at 200. Changing a piece changes the
    // length, and the text may then overshoot, as pieces are added whole.
    const std::string pieces[] = {"Sefer tamamlandı! ",
                                  "<b>Sefer geliri: </b>",
                                  "<color=yellow>1.250 TL</color> ",
                                  "İstanbul → Erzurum, ",
                                  "<b><color=red>başarısız</color></b> ",
                                  "Şoför çağrıldı. "};
    for (std::size_t i = 0; visibleText(text).size() < 200; ++i)
        text += pieces[i % std::size(pieces)];
    return text;
}

void layoutRichLabel(benchmark::State& state) {
    Log log;
    log.setEcho(false);
    // Built outside the loop, so that setting up the library is not timed.
    FontLibrary fonts(log, "/usr/share/fonts/truetype/dejavu");
    const std::string text = richLabel();
    TextSettings settings;
    settings.size = {900, 400};
    settings.fontSize = 36;
    for (auto _ : state) {
        // Parsing is part of a label's layout whenever its text changes.
        TextLayout layout = layoutText(fonts, parseRichText(text), settings);
        // Uses the result, so that the compiler cannot drop the layout as dead work.
        benchmark::DoNotOptimize(layout.quads.data());
    }
    state.counters["letters"] = double(visibleText(text).size());
}
BENCHMARK(layoutRichLabel);

// Times the fitting alone: the text is parsed once before the loop, unlike in layoutRichLabel. The
// box is also half as high, 200 instead of 400, and the size is searched between 10 and 60.
void layoutRichLabelBestFit(benchmark::State& state) {
    Log log;
    log.setEcho(false);
    FontLibrary fonts(log, "/usr/share/fonts/truetype/dejavu");
    const auto spans = parseRichText(richLabel());
    TextSettings settings;
    settings.size = {900, 200};
    for (auto _ : state) {
        TextLayout layout = layoutTextBestFit(fonts, spans, settings, 10, 60);
        benchmark::DoNotOptimize(layout.quads.data());
    }
}
BENCHMARK(layoutRichLabelBestFit);

// The map both marker benchmarks draw. The engine owns the UiSystem and `ui` merely points to it,
// so the pointer is good only as long as this struct lives. The system was built on a reference to
// the engine member, so keep the struct where it was constructed.
struct MarkerMap {
    MarkerMap() {
        engine.log().setEcho(false);
        ui = &engine.provide(std::make_unique<UiSystem>(engine));
        UiBuilder b(engine.activeScene());
        GameObject& canvas = b.canvas("Canvas").gameObject();
        b.eventSystem();
        GameObject& map = b.panel(canvas, "Harita", UiRect::fill(40)).gameObject();
        for (int plate = 1; plate <= 81; ++plate) {
            // Scatters the markers without random numbers, so that every run lays out the same
            // map. x stays within -850 to 849 and y within -450 to 449: plate 81 gives 2997 % 1700
            // - 850 = 447 and 4293 % 900 - 450 = 243.
            const glm::vec2 at{float((plate * 37) % 1700) - 850.0f, float((plate * 53) % 900) - 450.0f};
            Button& marker = b.button(map, std::to_string(plate), std::to_string(plate),
                                      UiRect::centered(at, {56, 56}), ButtonLook::Secondary, 24);
            marker.gameObject().setTag("SehirlerSecilmemis");
            // A second text for each marker beside the number on its button, which makes 162 texts
            // on the map.
            b.label(marker.gameObject(), "Ad", "Şehir " + std::to_string(plate),
                    UiRect::centered({0, -44}, {160, 32}), 22);
        }
        b.line(map, "Yol", UiRect::fill()).points = {{-400, 100}, {300, -200}};
    }
    Engine engine;
    UiSystem* ui = nullptr;
};

void markerMapLayoutAndDraw(benchmark::State& state) {
    MarkerMap m;
    UiDrawList list;
    for (auto _ : state) {
        // Emptied for every frame, so that after the loop the list holds the last frame alone and
        // the counters below describe one frame, whatever the number of iterations.
        list.clear();
        m.ui->buildDrawList(m.engine.activeScene(), list, {1920, 1080});
        benchmark::DoNotOptimize(list.commands.data());
    }
    std::size_t vertices = 0;
    for (const auto& c : list.commands)
        vertices += c.vertices.size();
    state.counters["commands"] = double(list.commands.size());
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(markerMapLayoutAndDraw);

void markerMapResized(benchmark::State& state) {
    // Every frame at another size: each label is laid out again and glyphs come at new pixel sizes.
    MarkerMap m;
    UiDrawList list;
    int frame = 0;
    for (auto _ : state) {
        list.clear();
        // Even frames are 1920 by 1080 and odd ones 1280 by 720, so the size always differs from
        // the frame before. Only these two sizes occur: from the third frame on, neither is new.
        const glm::ivec2 size = frame++ % 2 == 0 ? glm::ivec2(1920, 1080) : glm::ivec2(1280, 720);
        m.ui->buildDrawList(m.engine.activeScene(), list, size);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(markerMapResized);

} // namespace
