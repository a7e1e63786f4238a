// The local clock's hour as a city's light: no hour of the day may light a scene above midday, the
// evening dims into dusk and the night is dark with the lamps on.

#include "content/daylight.h"
#include "world/weather_management.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sefer::test {
namespace {

using content::Daylight;
using content::daylightAt;

TEST(Daylight, FollowsTheClockThroughTheDay) {
    const struct {
        float hour;
        float low, high; ///< the brightness of the sky and the sun
        bool lamps;
    } cases[] = {
        {0.0f, 0.1f, 0.1f, true},    // midnight: the darkest
        {3.0f, 0.1f, 0.1f, true},    //
        {5.0f, 0.1f, 0.1f, true},    // first light is the edge of the night
        {6.0f, 0.2f, 0.45f, true},   // dawn: still lit by the lamps
        {9.0f, 0.75f, 0.95f, false}, //
        {12.5f, 1.0f, 1.0f, false},  // the sun at its highest: full daylight, never more
        {15.0f, 0.8f, 0.95f, false}, //
        {17.0f, 0.55f, 0.7f, false}, // late afternoon
        {18.0f, 0.45f, 0.5f, false}, // the evening dims
        {19.0f, 0.2f, 0.35f, true},  // dusk: the lamps are on
        {20.0f, 0.1f, 0.1f, true},   // night from here on
        {23.0f, 0.1f, 0.1f, true},   //
        {24.0f, 0.1f, 0.1f, true},   // the day wraps round
        {-1.0f, 0.1f, 0.1f, true},   // an hour before midnight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        const Daylight light = daylightAt(c.hour);
        EXPECT_GE(light.brightness, c.low - 1e-4f);
        EXPECT_LE(light.brightness, c.high + 1e-4f);
        EXPECT_EQ(light.lampsOn, c.lamps);
        // The sky and the sun show exactly that brightness.
        EXPECT_NEAR(WeatherManagement::brightness(light.saat), light.brightness, 1e-5f);
    }
}

TEST(Daylight, EveryMinuteStaysBetweenNightAndMidday) {
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const Daylight light = daylightAt(float(minute) / 60.0f);
        ASSERT_GE(light.brightness, Daylight::kNight - 1e-5f) << minute;
        ASSERT_LE(light.brightness, 1.0f + 1e-5f) << minute;
    }
}

TEST(Daylight, AClockThatIsNoNumberGivesMidday) {
    EXPECT_FLOAT_EQ(daylightAt(std::numeric_limits<float>::quiet_NaN()).brightness,
                    daylightAt(12).brightness);
    EXPECT_FLOAT_EQ(daylightAt(std::numeric_limits<float>::infinity()).brightness, daylightAt(12).brightness);
}

} // namespace
} // namespace sefer::test
