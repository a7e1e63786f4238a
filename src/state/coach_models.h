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
/// colliders and the vehicle model. Tuned with the handling test (tests/content/coach_handling_test.cpp)
/// and its benchmark to what laden coaches meet on dry asphalt:
///   14–18 t with the centre of mass a metre over the road and, the engine being at the back, well behind
///   the middle, so that the rear brakes (the vehicle model brakes no front wheel) stop at over 5 m/s²;
///   anti-lock brakes that hold each wheel at the edge of grip;
///   a lock that sweeps a circle inside the 12.5 m / 5.3 m ring, the three-axle coaches steering their
///   last axle against the front as real ones do;
///   gears (and, in the test drive, an engine's power) that pull from 0 to 50 km/h in 10–16 s and to 80
///   in 25–40 s, a top gear of 100 km/h at most;
///   a tank that lasts about 8 km of town roads (a city's road is 1.5 km).
struct CoachDrive {
    static constexpr std::size_t kGears = 6;
    float mass = 15000;              ///< kg, laden
    float centerOfMassHeight = 1.0f; ///< over the road
    float centerOfMassZ = -0.9f;     ///< behind the middle: the engine is at the back
    float drag = 0.01f;              ///< linear drag of the body
    float spring = 250000;           ///< N/m per wheel
    float damper = 25000;            ///< N s/m per wheel
    float springTarget = 0.5f;       ///< suspension target, 0 extended … 1 compressed
    float suspensionDistance = 0.3f; ///< metres of travel
    float wheelRadius = 0.52f;
    float wheelMass = 60;  ///< kg, for the wheel's spin inertia
    int steeredWheels = 2; ///< counted from the front pair
    float steerAngle = 45; ///< degrees at full lock
    /// The last axle of a three-axle coach steers against the front: the tangent of its angle is this
    /// share of the front's, which puts the turn's centre on the line of the middle axle. 0: it does not.
    float rearSteerRatio = 0;
    int driveType = 1;         ///< the vehicle model's drive type: 1 drives the last two wheels
    float brakeTorque = 30000; ///< N m per braked (rear) wheel at full brake, held to the grip by anti-lock
    bool antiLock = true;
    /// km/h up to which each gear is used, ascending; the last is the coach's top speed.
    std::array<float, kGears> gearTopSpeeds{14, 26, 40, 55, 72, 90};
    /// Per gear; the torque of gear j is factor × 10 × the top speed of gear n − 1 − j.
    std::array<float, kGears> gearTorqueFactors{5.26f, 6.57f, 8.6f, 10.98f, 12.7f, 18.57f};
    /// kW at the driven wheels: the test drive's motor gives no more torque than this over the wheels'
    /// speed, so it pulls hard from a standstill and ever less as the coach gathers speed.
    float power = 220;
    float revStep = 80;       ///< rev-needle degrees per gear
    float tank = 40;          ///< fuel units, full at the start of each city
    float fuelPerUnit = 0.5f; ///< burnt per 100 m
};

/// How a coach model looks beyond its size: the lines its body is drawn by (content/coach_shape.h). Only
/// what is drawn; no collider or wheel follows from it.
struct CoachLook {
    enum class Headlamps {
        Strip, ///< one long band under each corner of the windscreen
        Twin,  ///< two square lamps side by side
        Swept, ///< a band that rises as it wraps round the corner
        Tall,  ///< a narrow cluster that climbs up the corner
    };
    float windscreenFoot = 0.4f; ///< share of the body's height (sill to roof) where the windscreen begins
    float noseSetback = 0.06f;   ///< metres the windscreen's foot stands behind the bumper
    float windscreenRake = 0.4f; ///< metres the top of the front leans back from the windscreen's foot
    float rakeCurve = 2;         ///< how late the lean comes: 1 a straight line, more a front that curls back
    float roofRadius = 0.3f;     ///< metres: the rounded edge of the roof
    float cornerRadius = 0.22f;  ///< metres: the rounded corners seen from above
    float windowTop = 0.88f;     ///< share of the body's height where the side windows end
    int sideWindows = 6;         ///< passenger panes along the left side
    float visor = 0;             ///< metres the roof's peak reaches out over the windscreen
    bool destinationBoard = false; ///< a lit board across the top of the windscreen
    Headlamps headlamps = Headlamps::Strip;
    float roofPod = 2.4f; ///< metres: the air conditioner's housing on the roof (0: none)
};

struct CoachModel {
    /// The name of the coach object in the garage, the model's ownership key and the value of "Otobus".
    std::string_view name;
    int seats;               ///< seats sold by ticket sales, shown as the capacity in the garage
    int price;               ///< whole lira in the garage
    bool startsOwned;        ///< owned and chosen by a new game; the garage shows it first
    float length;            ///< body, bumper to bumper, metres
    float width;             ///< body, metres
    float height;            ///< ground to roof, metres
    int rearAxles;           ///< one or two behind the front axle
    float wheelbase;         ///< metres from the front axle to the (first) rear axle
    glm::vec4 companyColour; ///< the model's own livery ground (its bottom-left texel) and the "Yama" patch
    glm::vec4 stripe;        ///< the stripe of the model's own livery
    /// Its livery folder under the data directory, which players fill by hand.
    std::string_view skinFolder;
    float trafficSpeed; ///< cruising speed of the model in city traffic, metres per second
    CoachDrive drive;   ///< as the player's coach
    CoachLook look;     ///< the lines of its body
};

inline constexpr std::size_t kCoachModelCount = 4;

/// Fortliner, Travel, Serta, Starcity: the order the skin folders are searched and traffic is listed in.
const std::array<CoachModel, kCoachModelCount>& coachModels();
/// The place of the model of this name in coachModels(), or -1 for a name that is not a coach model.
int coachModelIndex(std::string_view name);
/// The model of this name, or nullptr for a name that is not a coach model (names are case-sensitive).
const CoachModel* findCoachModel(std::string_view name);
/// The top speed of the model in km/h: its top gear's, which the garage shows.
int topSpeed(const CoachModel& model);
/// The model a new game starts with.
const CoachModel& starterCoach();

} // namespace sefer
