#pragma once
// The four coach models of the game, each described once: what the garage sells, what ticket sales
// count, the body the builders make, the colours of its own livery and where its liveries live. Every
// screen, builder and class that needs a model's fact reads it here.

#include <array>
#include <cstddef>
#include <string_view>

#include <glm/vec4.hpp>

namespace sefer {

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
