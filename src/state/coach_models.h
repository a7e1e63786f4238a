#pragma once
// The four coach models of the game, each described once: what the garage sells, what ticket sales
// count, the body the builders make, the colours of its own livery and where its liveries live. Every
// screen, builder and class that needs a model's fact reads it here.

#include <array>
#include <cstddef>
#include <string_view>

#include <glm/vec4.hpp>

namespace sefer {

/// How a coach model drives as the player's coach: the values its template gives the rigid body, the wheel
/// colliders and the vehicle model. Tuned with the driving tests (tests/content/coach_drive_test.cpp):
///   a laden coach of 14–18 t with its centre of mass about a metre over the road;
///   250 000 N/m and 25 000 N s/m per wheel hold 15 t still at the springs' target without floating;
///   a first gear that pulls about 1.2 m/s², a top gear near 90 km/h;
///   rear brakes that stop from 50 km/h in about 25 m;
///   a tank that lasts about 8 km of town roads (a city's road is 1.5 km).
struct CoachDrive {
    static constexpr std::size_t kGears = 6;
    float mass = 15000;              ///< kg, laden
    float centerOfMassHeight = 1.0f; ///< over the road
    float centerOfMassZ = -0.3f;     ///< behind the middle: the engine is at the back
    float drag = 0.01f;              ///< linear drag of the body
    float spring = 250000;           ///< N/m per wheel
    float damper = 25000;            ///< N s/m per wheel
    float springTarget = 0.5f;       ///< suspension target, 0 extended … 1 compressed
    float suspensionDistance = 0.3f; ///< metres of travel
    float wheelRadius = 0.52f;
    float wheelMass = 60;      ///< kg, for the wheel's spin inertia
    int steeredWheels = 2;     ///< counted from the front pair
    float steerAngle = 35;     ///< degrees at full lock
    int driveType = 1;         ///< the vehicle model's drive type: 1 drives the last two wheels
    float brakeTorque = 16000; ///< N m per braked (rear) wheel at full brake
    /// km/h up to which each gear is used, ascending.
    std::array<float, kGears> gearTopSpeeds{12, 25, 40, 55, 70, 90};
    /// Per gear; the torque of gear j is factor × 10 × the top speed of gear n − 1 − j.
    std::array<float, kGears> gearTorqueFactors{4.9f, 5.1f, 5.3f, 5.8f, 7.2f, 11.7f};
    float revStep = 80;       ///< rev-needle degrees per gear
    float tank = 40;          ///< fuel units, full at the start of each city
    float fuelPerUnit = 0.5f; ///< burnt per 100 m
};

struct CoachModel {
    /// The name of the coach object in the garage, the model's ownership key and the value of "Otobus".
    std::string_view name;
    int seats;               ///< seats sold by ticket sales, shown as the capacity in the garage
    int price;               ///< whole lira in the garage
    int topSpeed;            ///< km/h shown in the garage
    bool startsOwned;        ///< owned and chosen by a new game; the garage shows it first
    float length;            ///< body, bumper to bumper, metres
    float width;             ///< body, metres
    float height;            ///< ground to roof, metres
    int rearAxles;           ///< one or two behind the front axle
    glm::vec4 companyColour; ///< the model's own livery ground (its bottom-left texel) and the "Yama" patch
    glm::vec4 stripe;        ///< the stripe of the model's own livery
    /// Its livery folder under the data directory, which players fill by hand.
    std::string_view skinFolder;
    float trafficSpeed; ///< cruising speed of the model in city traffic, metres per second
    CoachDrive drive;   ///< as the player's coach
};

inline constexpr std::size_t kCoachModelCount = 4;

/// Fortliner, Travel, Serta, Starcity: the order the skin folders are searched and traffic is listed in.
const std::array<CoachModel, kCoachModelCount>& coachModels();
/// The place of the model of this name in coachModels(), or -1 for a name that is not a coach model.
int coachModelIndex(std::string_view name);
/// The model of this name, or nullptr for a name that is not a coach model (names are case-sensitive).
const CoachModel* findCoachModel(std::string_view name);
/// The model a new game starts with.
const CoachModel& starterCoach();

} // namespace sefer
