#include "content/city_layout.h"

#include "platform/core/random.h"

#include <algorithm>

namespace sefer::content {

namespace {

using namespace city;

constexpr float kLotPitch = 22;                  ///< lots along the road
constexpr float kRows[] = {17.0f, 42.0f, 67.0f}; ///< distances of the lot rows from the road's middle

void placeHouses(CityLayout& layout, int population, engine::Random& random) {
    struct Lot {
        float x, z;
    };
    std::vector<Lot> lots;
    // The deepest a house reaches along the road from its lot: half its depth and its jitter.
    constexpr float kHouseReach = 18.0f / 2 + 2;
    const float laneOpen = apronEnd(layout.bays) + kBayLaneRunOut + kHouseReach;
    for (float z = kRoadStart + 10; z < kTownEnd; z += kLotPitch)
        for (float row : kRows) {
            lots.push_back({-row, z});
            // East of the road the terminal stands first; the nearest row then leaves the bays' line open.
            if (z > apronEnd(layout.bays) && (row != kRows[0] || z > laneOpen))
                lots.push_back({row, z});
        }
    // A shuffle by the plate's own generator: the same lots every visit, other lots in another city.
    for (std::size_t k = lots.size(); k > 1; --k)
        std::swap(lots[k - 1], lots[std::size_t(random.range(0, int(k)))]);

    const int wanted = std::clamp(24 + population / 70000, 24, int(lots.size()));
    const float tallest = 3.0f * float(std::clamp(2 + population / 450000, 2, 24));
    for (int k = 0; k < wanted; ++k) {
        const Lot lot = lots[std::size_t(k)];
        // Near the road the town is denser and taller, as in a city centre.
        const float nearness = 1.0f - std::min(1.0f, (lot.z - kRoadStart) / (kTownEnd - kRoadStart));
        const float height = std::max(4.0f, random.range(0.35f, 1.0f) * tallest * (0.5f + 0.5f * nearness));
        const glm::vec3 size{random.range(9.0f, 16.0f), height, random.range(9.0f, 18.0f)};
        const float jitter = random.range(-2.0f, 2.0f);
        layout.houses.push_back({{lot.x + (lot.x > 0 ? 1 : -1) * size.x / 2 * 0.2f, 0, lot.z + jitter},
                                 size,
                                 random.range(0, 6)});
        layout.townEnd = std::max(layout.townEnd, lot.z + jitter + size.z / 2);
    }
}

void placeTrees(CityLayout& layout, engine::Random& random) {
    for (int k = 0; k < 130; ++k) {
        const float side = k % 2 ? 1.0f : -1.0f;
        layout.trees.push_back(
            {side * random.range(9.5f, 45.0f), 0, random.range(kTownEnd + 10, kRoadLength - 10)});
    }
    // A row along the town road between the lamps, ending with the lamps.
    for (float z = apronEnd(layout.bays); z + 15 < kTownEnd; z += 30)
        for (float side : {-1.0f, 1.0f})
            layout.trees.push_back({side * 7.5f, 0, z + 15});
}

void placeLamps(CityLayout& layout) {
    const float turns = apronEnd(layout.bays) + kTurnRunOut;
    for (float z = kRoadStart + 20; z < kTownEnd; z += kLampPitch) {
        // East of the road the apron's mouth and the run-out beyond it stay open.
        if (z >= turns)
            layout.lamps.push_back({kRoadWidth / 2 + kLampSetBack, 0, z});
        const float setBack = z < turns ? kLampSetBackOppositeApron : kLampSetBack;
        layout.lamps.push_back({-(kRoadWidth / 2 + setBack), 0, z});
    }
}

} // namespace

float apronEnd(int bays) {
    return bayCentre(bays - 1).z + city::kBayLength / 2 + 25;
}

float outboundTrafficStart(int bays) {
    return bayCentre(bays - 1).z + city::kBayLength / 2 + 15;
}

// Bays repeat every 16 + 3 = 19 m. With four, the last is centred at z = 17 and apronEnd gives 17
// + 8 + 25 = 50.
glm::vec3 bayCentre(int index) {
    return {kBaysX, 0, -40 + float(index) * (kBayLength + 3)};
}

BayArea bayArea(int index) {
    const glm::vec3 centre = bayCentre(index);
    const float openEnd = centre.z - kBayLength / 2;
    const float stopLine = centre.z + kBayLength / 2 - kStopLineWidth / 2;
    return {
        {centre.x, 0, (openEnd + stopLine) / 2}, kBayWidth / 2 - kBayLineWidth / 2, (stopLine - openEnd) / 2};
}

CityLayout planCity(int plate, int population, float hour) {
    CityLayout layout;
    layout.plate = plate;
    layout.hour = hour;
    engine::Random random(0x5EFE2000u + std::uint64_t(plate) * 7919u);
    layout.bays = std::clamp(4 + population / 1500000, 4, 8) + random.range(0, 2);
    layout.startBay = random.range(0, layout.bays);
    layout.passengers = random.range(8, 15);
    layout.tollZ.push_back(random.range(760.0f, 900.0f));
    if (random.range(0, 2) == 1)
        layout.tollZ.push_back(random.range(1120.0f, 1300.0f));
    placeHouses(layout, population, random);
    placeTrees(layout, random);
    placeLamps(layout);
    return layout;
}

} // namespace sefer::content
