/*
 * Holds the table of coach models and the lookups over it. The table is a compile-time constant
 * with static lifetime, so the references and pointers handed out stay valid for the whole run.
 * Lookups by name go through one linear search, and its index is the model's place in the table.
 */
#include "state/coach_models.h"

#include <algorithm>

namespace sefer {

// Drive fields an entry leaves out take the CoachDrive defaults: Travel and Serta steer 35
// degrees, the other two set 38. Torque factors rise with the gear while torque falls: by the
// header's rule Serta's first gear gives 4.9 × 10 × 90 = 4410 and its sixth 11.7 × 10 × 12 = 1404.
// Raise kCoachModelCount together with a new entry, or the extra slot is a zeroed model with an
// empty name.
const std::array<CoachModel, kCoachModelCount>& coachModels() {
    // City speeds between 29 and 40 km/h in traffic; the two-rear-axle models are the long, slow ones.
    static constexpr std::array<CoachModel, kCoachModelCount> kModels{{
        {.name = "Fortliner",
         .seats = 55,
         .price = 20000,
         .topSpeed = 140,
         .startsOwned = false,
         .length = 13.8f,
         .width = 2.55f,
         .height = 3.9f,
         .rearAxles = 2,
         .companyColour = {0.78f, 0.11f, 0.13f, 1},
         .stripe = {0.98f, 0.83f, 0.25f, 1},
         .skinFolder = "/Skins/Fortliner/",
         .trafficSpeed = 8.0f,
         // Brakes on the rear axles only: four wheels on the longer coaches, which also steer further.
         .drive = {.mass = 18000,
                   .steerAngle = 38,
                   .brakeTorque = 11000,
                   .gearTorqueFactors = {6.3f, 6.6f, 6.8f, 7.4f, 9.3f, 15.0f},
                   .fuelPerUnit = 0.6f}},
        {.name = "Travel",
         .seats = 46,
         .price = 5000,
         .topSpeed = 120,
         .startsOwned = false,
         .length = 12.0f,
         .width = 2.5f,
         .height = 3.6f,
         .rearAxles = 1,
         .companyColour = {0.10f, 0.36f, 0.70f, 1},
         .stripe = {0.95f, 0.95f, 0.95f, 1},
         .skinFolder = "/Skins/Travel/",
         .trafficSpeed = 10.0f,
         .drive = {.mass = 15000,
                   .brakeTorque = 17000,
                   .gearTorqueFactors = {5.2f, 5.5f, 5.6f, 6.2f, 7.7f, 12.5f},
                   .fuelPerUnit = 0.5f}},
        {.name = "Serta",
         .seats = 46,
         .price = 0,
         .topSpeed = 110,
         .startsOwned = true,
         .length = 11.6f,
         .width = 2.5f,
         .height = 3.5f,
         .rearAxles = 1,
         .companyColour = {0.93f, 0.93f, 0.90f, 1},
         .stripe = {0.98f, 0.55f, 0.12f, 1},
         .skinFolder = "/Skins/Serta/",
         .trafficSpeed = 11.0f,
         .drive = {.mass = 14000,
                   .brakeTorque = 16000,
                   .gearTorqueFactors = {4.9f, 5.1f, 5.3f, 5.8f, 7.2f, 11.7f},
                   .fuelPerUnit = 0.45f}},
        {.name = "Starcity",
         .seats = 50,
         .price = 12000,
         .topSpeed = 130,
         .startsOwned = false,
         .length = 13.2f,
         .width = 2.55f,
         .height = 4.0f,
         .rearAxles = 2,
         .companyColour = {0.12f, 0.52f, 0.32f, 1},
         .stripe = {0.95f, 0.95f, 0.95f, 1},
         .skinFolder = "/Skins/Starcity/",
         .trafficSpeed = 9.0f,
         .drive = {.mass = 17000,
                   .steerAngle = 38,
                   .brakeTorque = 10500,
                   .gearTorqueFactors = {5.9f, 6.2f, 6.4f, 7.0f, 8.7f, 14.1f},
                   .fuelPerUnit = 0.55f}},
    }};
    // Exactly one starter: with none, starterCoach() would dereference the end of the table; with
    // two, a new game would own both but have only the first selected.
    static_assert(std::count_if(kModels.begin(), kModels.end(),
                                [](const CoachModel& m) { return m.startsOwned; }) == 1);
    return kModels;
}

// Compares whole names, case included, so "serta" gives -1.
int coachModelIndex(std::string_view name) {
    const auto& models = coachModels();
    for (std::size_t i = 0; i < models.size(); ++i)
        if (models[i].name == name)
            return int(i);
    return -1;
}

const CoachModel* findCoachModel(std::string_view name) {
    const int i = coachModelIndex(name);
    // The sign is tested before the cast, since -1 as a size_t would index far outside the table.
    return i < 0 ? nullptr : &coachModels()[std::size_t(i)];
}

// Needs no check for a failed search, because the assertion in coachModels() guarantees a match.
const CoachModel& starterCoach() {
    return *std::find_if(coachModels().begin(), coachModels().end(),
                         [](const CoachModel& m) { return m.startsOwned; });
}

} // namespace sefer
