#pragma once
// How light a scene is at an hour of the local clock, as daylight goes: bright around midday, a dusk in
// the evening and a dark night in which the street lamps glow. The sky and the sun follow the scene's
// `saat` through WeatherManagement, whose brightness (saat + 1) / 12 rises without end with the hour; so
// the clock's hour is never put into `saat` as it is, but the brightness the clock calls for is.

namespace sefer::content {

struct Daylight {
    float brightness; ///< of the sky and the sun: 1 at midday, kNight from late evening to dawn
    float saat;       ///< the hour WeatherManagement is given, so that its brightness is `brightness`
    bool lampsOn;     ///< street lamps and windows glow from dusk to dawn

    static constexpr float kNight = 0.1f;
};

/// The light at `clockHour` (0 … 24, minutes as a fraction; other values wrap round the day).
Daylight daylightAt(float clockHour);
/// The light of a scene that keeps an hour of its own as its `saat` (the test-drive yard), lamps off.
Daylight daylightOfSaat(float saat);

} // namespace sefer::content
