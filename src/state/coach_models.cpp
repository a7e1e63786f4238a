/*
 * The models sit in one compile-time table inside coachModels(), so references, pointers and names
 * taken from it stay valid for the whole run. Name lookups go through coachModelIndex(), a linear
 * scan that findCoachModel() builds on, while starterCoach() searches by the ownership flag. A
 * field that an entry leaves out keeps its default from CoachDrive or CoachLook, so editing a
 * default there also changes each model that omits it.
 */
#include "state/coach_models.h"

#include <algorithm>

namespace sefer {

// Entries stay in the order the header promises, since coachModelIndex() hands out their
// positions. Torque factors pair with top speeds in reverse: Fortliner's first gear gets 5.85 × 10
// × 100 = 5850 and its last 24.85 × 10 × 14 = 3479, so changing one gear's top speed changes
// another gear's torque. The divisor in rearSteerRatio repeats the wheelbase and has to change
// with it; 1.35 / 6.5 is about 0.208, which at the default 45 degrees of front lock turns the last
// axle about 11.7 degrees the other way.
const std::array<CoachModel, kCoachModelCount>& coachModels() {
    // City speeds between 29 and 40 km/h in traffic; the two-rear-axle models are the long, slow ones.
    static constexpr std::array<CoachModel, kCoachModelCount> kModels{{
        {.name = "Fortliner",
         .seats = 55,
         .price = 20000,
         .startsOwned = false,
         .length = 13.8f,
         .width = 2.55f,
         .height = 3.9f,
         .rearAxles = 2,
         .wheelbase = 6.5f,
         .companyColour = {0.78f, 0.11f, 0.13f, 1},
         .stripe = {0.98f, 0.83f, 0.25f, 1},
         .skinFolder = "/Skins/Fortliner/",
         .trafficSpeed = 8.0f,
         // The heaviest and the most powerful; its brakes are on both rear axles, its last axle steers.
         .drive = {.mass = 18000,
                   .centerOfMassZ = -0.55f,
                   .rearSteerRatio = 1.35f / 6.5f,
                   .gearTopSpeeds = {14, 26, 40, 55, 72, 100},
                   .gearTorqueFactors = {5.85f, 8.12f, 10.64f, 14.62f, 18.22f, 24.85f},
                   .power = 270,
                   .fuelPerUnit = 0.6f},
         // A tall, upright front under a destination board, square lamps, a squarer roof.
         .look = {.windscreenFoot = 0.36f,
                  .noseSetback = 0.04f,
                  .windscreenRake = 0.22f,
                  .rakeCurve = 1.4f,
                  .roofRadius = 0.2f,
                  .cornerRadius = 0.18f,
                  .windowTop = 0.86f,
                  .sideWindows = 7,
                  .destinationBoard = true,
                  .headlamps = CoachLook::Headlamps::Twin,
                  .roofPod = 3.0f}},
        {.name = "Travel",
         .seats = 46,
         .price = 5000,
         .startsOwned = false,
         .length = 12.0f,
         .width = 2.5f,
         .height = 3.6f,
         .rearAxles = 1,
         .wheelbase = 6.5f,
         .companyColour = {0.10f, 0.36f, 0.70f, 1},
         .stripe = {0.95f, 0.95f, 0.95f, 1},
         .skinFolder = "/Skins/Travel/",
         .trafficSpeed = 10.0f,
         .drive = {.mass = 15000,
                   .centerOfMassZ = -1.0f,
                   .gearTopSpeeds = {14, 26, 40, 55, 72, 95},
                   .gearTorqueFactors = {5.54f, 7.31f, 9.57f, 11.2f, 13.6f, 19.2f},
                   .power = 210,
                   .fuelPerUnit = 0.5f},
         // A rounded nose with a windscreen that curls far back into the roof.
         .look = {.windscreenFoot = 0.38f,
                  .noseSetback = 0.12f,
                  .windscreenRake = 0.75f,
                  .rakeCurve = 2.6f,
                  .roofRadius = 0.42f,
                  .cornerRadius = 0.3f,
                  .windowTop = 0.87f,
                  .sideWindows = 6,
                  .headlamps = CoachLook::Headlamps::Swept,
                  .roofPod = 2.2f}},
        {.name = "Serta",
         .seats = 46,
         .price = 0,
         .startsOwned = true,
         .length = 11.6f,
         .width = 2.5f,
         .height = 3.5f,
         .rearAxles = 1,
         .wheelbase = 6.1f,
         .companyColour = {0.93f, 0.93f, 0.90f, 1},
         .stripe = {0.98f, 0.55f, 0.12f, 1},
         .skinFolder = "/Skins/Serta/",
         .trafficSpeed = 11.0f,
         // The lightest and the least powerful.
         .drive = {.mass = 14000,
                   .steerAngle = 44,
                   .gearTorqueFactors = {5.26f, 6.57f, 8.6f, 10.98f, 12.7f, 18.57f},
                   .power = 190,
                   .fuelPerUnit = 0.45f},
         // A flat front under a peaked roof, long lamp bands.
         .look = {.windscreenFoot = 0.42f,
                  .noseSetback = 0.05f,
                  .windscreenRake = 0.32f,
                  .rakeCurve = 2.0f,
                  .roofRadius = 0.32f,
                  .cornerRadius = 0.24f,
                  .windowTop = 0.89f,
                  .sideWindows = 5,
                  .visor = 0.12f,
                  .headlamps = CoachLook::Headlamps::Strip,
                  .roofPod = 2.4f}},
        {.name = "Starcity",
         .seats = 50,
         .price = 12000,
         .startsOwned = false,
         .length = 13.2f,
         .width = 2.55f,
         .height = 4.0f,
         .rearAxles = 2,
         .wheelbase = 6.5f,
         .companyColour = {0.12f, 0.52f, 0.32f, 1},
         .stripe = {0.95f, 0.95f, 0.95f, 1},
         .skinFolder = "/Skins/Starcity/",
         .trafficSpeed = 9.0f,
         .drive = {.mass = 17000,
                   .centerOfMassZ = -0.85f,
                   .rearSteerRatio = 1.35f / 6.5f,
                   .gearTopSpeeds = {14, 26, 40, 55, 72, 95},
                   .gearTorqueFactors = {5.82f, 7.67f, 10.05f, 13.81f, 16.01f, 22.6f},
                   .power = 240,
                   .fuelPerUnit = 0.55f},
         // The high deck: a steep, deep windscreen swept back hard, narrow lamps up the corners.
         .look = {.windscreenFoot = 0.3f,
                  .noseSetback = 0.16f,
                  .windscreenRake = 0.95f,
                  .rakeCurve = 2.2f,
                  .roofRadius = 0.26f,
                  .cornerRadius = 0.26f,
                  .windowTop = 0.88f,
                  .sideWindows = 6,
                  .headlamps = CoachLook::Headlamps::Tall,
                  .roofPod = 3.4f}},
    }};
    // Exactly one starter is required at compile time: with none, starterCoach() would dereference
    // the end of the table, and with two, the earlier entry would silently win.
    static_assert(std::count_if(kModels.begin(), kModels.end(),
                                [](const CoachModel& m) { return m.startsOwned; }) == 1);
    return kModels;
}

// The whole name must match, case included: "Serta" gives 2, while "serta" and an empty name give
// -1.
int coachModelIndex(std::string_view name) {
    const auto& models = coachModels();
    for (std::size_t i = 0; i < models.size(); ++i)
        if (models[i].name == name)
            return int(i);
    return -1;
}

const CoachModel* findCoachModel(std::string_view name) {
    const int i = coachModelIndex(name);
    // The sign is tested before the cast, because -1 as a std::size_t would be a huge index far
    // past the table.
    return i < 0 ? nullptr : &coachModels()[std::size_t(i)];
}

int topSpeed(const CoachModel& model) {
    // Gear speeds ascend, so the last one is the highest. Serta names none of its own and gets 90
    // from the CoachDrive default, against Fortliner's 100. The cast drops any fraction, so a top
    // speed of 95.5 would be reported as 95.
    return int(model.drive.gearTopSpeeds.back());
}

const CoachModel& starterCoach() {
    // Dereferenced without comparing to end(), which holds only because of the static_assert in
    // coachModels(). With the present table this is Serta, the one entry with startsOwned set.
    return *std::find_if(coachModels().begin(), coachModels().end(),
                         [](const CoachModel& m) { return m.startsOwned; });
}

} // namespace sefer
