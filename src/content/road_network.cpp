#include "content/road_network.h"

#include "state/provinces.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace sefer::content {

namespace {

constexpr double kEarthRadiusKm = 6371.0;
/// Roads run longer than the great circle between their towns: over passes, round bays and lakes.
constexpr double kRoadWinding = 1.2;
/// A coach's average on intercity roads, breaks and towns included.
constexpr double kAverageKmh = 80.0;

// clang-format off
/// Pairs of plate codes joined directly by a trunk road or motorway.
constexpr std::pair<int, int> kLinks[] = {
    // Thrace and the Marmara
    {22, 39}, {22, 59}, {39, 59}, {22, 17}, {59, 17}, {59, 34}, {34, 41}, {41, 77}, {77, 16}, {41, 16},
    {41, 54}, {54, 11}, {16, 11}, {11, 26}, {16, 10}, {10, 17}, {10, 45}, {16, 43}, {54, 81}, {81, 14},
    // the western Black Sea and the roads to Ankara
    {81, 67}, {14, 67}, {14, 78}, {14, 6}, {67, 74}, {74, 78}, {78, 37}, {78, 18}, {37, 18}, {37, 57},
    {57, 55}, {18, 6}, {18, 19}, {6, 71}, {6, 26}, {6, 42}, {71, 40}, {71, 66}, {71, 19}, {19, 5},
    // the middle and the eastern Black Sea
    {19, 55}, {5, 60}, {5, 55}, {60, 58}, {60, 52}, {66, 58}, {66, 38}, {52, 55}, {28, 52}, {61, 28},
    {61, 53}, {53, 8}, {8, 75}, {8, 25}, {29, 61}, {29, 69}, {69, 25}, {24, 29},
    // Cappadocia and the south
    {40, 50}, {40, 68}, {68, 42}, {68, 50}, {68, 51}, {50, 38}, {50, 51}, {51, 1}, {42, 70}, {70, 33},
    {33, 1}, {1, 80}, {80, 31}, {80, 46}, {80, 27}, {27, 79}, {31, 79}, {27, 63}, {27, 46}, {46, 44},
    {46, 38}, {38, 58}, {58, 44}, {58, 24},
    // the south-east
    {44, 23}, {44, 2}, {2, 63}, {2, 27}, {63, 21}, {63, 47}, {21, 23}, {21, 72}, {21, 47}, {21, 12},
    {72, 56}, {72, 47}, {47, 73}, {56, 13}, {56, 73}, {73, 30}, {30, 65}, {13, 65}, {13, 49}, {49, 12},
    // the east
    {49, 25}, {12, 23}, {23, 62}, {62, 24}, {24, 25}, {75, 36}, {36, 25}, {36, 76}, {76, 4}, {4, 25},
    {4, 65}, {12, 25},
    // the Aegean and the lakes
    {35, 45}, {35, 9}, {9, 20}, {9, 48}, {48, 20}, {20, 15}, {20, 64}, {64, 45}, {64, 3}, {3, 26},
    {3, 43}, {3, 32}, {3, 42}, {32, 15}, {15, 7}, {7, 32}, {7, 48}, {7, 42}, {7, 33}, {43, 26},
    {43, 64}, {35, 10}, {42, 32}, {42, 51}, {40, 38}, {19, 66}, {5, 66}, {60, 66}, {55, 60}, {58, 28},
    {69, 61}, {53, 69}, {24, 69}, {12, 62}, {23, 58}, {44, 21}, {47, 56}, {30, 13}, {65, 76}, {36, 4},
    {75, 25}, {34, 39}, {17, 35}, {11, 43}, {54, 14},
};
// clang-format on

double radians(double degrees) {
    return degrees * 3.14159265358979323846 / 180.0;
}

bool knownPlate(int plate) {
    return plate >= 1 && plate <= static_cast<int>(provinces().size());
}

} // namespace

double greatCircleKm(int fromPlate, int toPlate) {
    if (!knownPlate(fromPlate) || !knownPlate(toPlate))
        return 0;
    const Province& a = provinces()[static_cast<std::size_t>(fromPlate - 1)];
    const Province& b = provinces()[static_cast<std::size_t>(toPlate - 1)];
    // Haversine: well-conditioned for towns a few kilometres apart as for the width of the country.
    const double dLat = radians(b.latitude - a.latitude);
    const double dLon = radians(b.longitude - a.longitude);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(a.latitude)) *
                                                                   std::cos(radians(b.latitude)) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

RoadRoute roadRoute(int fromPlate, int toPlate) {
    if (!knownPlate(fromPlate) || !knownPlate(toPlate))
        return {};
    constexpr std::size_t kCount = 82; // plates 1 … 81
    std::array<std::vector<int>, kCount> next;
    for (const auto& [a, b] : kLinks) {
        next[static_cast<std::size_t>(a)].push_back(b);
        next[static_cast<std::size_t>(b)].push_back(a);
    }
    // Dijkstra over the links, by great-circle length.
    std::array<double, kCount> best{};
    best.fill(std::numeric_limits<double>::infinity());
    std::array<int, kCount> previous{};
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    best[static_cast<std::size_t>(fromPlate)] = 0;
    open.push({0, fromPlate});
    while (!open.empty()) {
        const auto [km, plate] = open.top();
        open.pop();
        if (km > best[static_cast<std::size_t>(plate)])
            continue;
        if (plate == toPlate)
            break;
        for (int n : next[static_cast<std::size_t>(plate)]) {
            const double through = km + greatCircleKm(plate, n);
            if (through < best[static_cast<std::size_t>(n)]) {
                best[static_cast<std::size_t>(n)] = through;
                previous[static_cast<std::size_t>(n)] = plate;
                open.push({through, n});
            }
        }
    }
    if (!std::isfinite(best[static_cast<std::size_t>(toPlate)]))
        return {};
    RoadRoute route;
    for (int p = toPlate; p != fromPlate; p = previous[static_cast<std::size_t>(p)])
        route.plates.insert(route.plates.begin(), p);
    route.plates.insert(route.plates.begin(), fromPlate);
    route.km = best[static_cast<std::size_t>(toPlate)] * kRoadWinding;
    return route;
}

TripEstimate estimateTrip(int fromPlate, int toPlate) {
    TripEstimate estimate;
    estimate.straightKm = greatCircleKm(fromPlate, toPlate);
    estimate.roadKm = roadRoute(fromPlate, toPlate).km;
    estimate.minutes = static_cast<int>(std::lround(estimate.roadKm / kAverageKmh * 60.0));
    return estimate;
}

} // namespace sefer::content
