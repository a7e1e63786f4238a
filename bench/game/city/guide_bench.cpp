// The route guide's work of one frame, without the scene around it: where the coach is along the guide's
// path, the next goal, the dashboard's text and the title, for a coach moving along İstanbul's way out.

#include "content/city_layout.h"
#include "content/guide_plan.h"
#include "state/provinces.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sefer::content;

void BM_GuideFrame(benchmark::State& state) {
    const CityLayout layout = planCity(34, sefer::provinces()[33].population, 12);
    const GuidePlan plan = departureGuide(layout);
    const PlaceNames names{"İstanbul", "Erzurum", true};
    float z = 0;
    for (auto _ : state) {
        const glm::vec2 at{city::kLaneOffset, z};
        const float travelled = plan.nearestAlong(at);
        const GuideGoal* goal = plan.nextGoal(travelled);
        std::string readout = goal ? goalReadout(*goal, plan.remaining(*goal, at, travelled)) : std::string();
        std::string title = placeTitle(layout, names, at);
        benchmark::DoNotOptimize(readout);
        benchmark::DoNotOptimize(title);
        z = z > city::kRoadLength ? 0 : z + 0.3f; // about 65 km/h at 60 frames a second
    }
    state.counters["path_points"] = double(plan.points.size());
}
BENCHMARK(BM_GuideFrame);

} // namespace
