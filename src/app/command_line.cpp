/*
 * Turns the argument list into one Options value, or into a single message saying why it was
 * refused. A first pass reads the arguments left to right, storing options as it meets them and
 * setting plain words aside; the words are then read as a prefs command, and only after that are
 * the combinations of options checked, so their order on the command line does not matter to those
 * checks. The small number parsers accept a text only when all of it was used. Nothing is printed
 * or opened here.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sefer::app {

namespace {

// The end pointer must reach the end of the text, so "12x" is refused, as are an empty text, a
// leading space or plus sign, and a number too large for int. A minus sign does pass, so callers
// check the range themselves.
bool parseInt(const std::string& text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Reading into an unsigned type makes from_chars refuse a minus sign, so "-1" fails instead of
// wrapping to a huge seed. One past the 64-bit maximum is reported as out of range.
bool parseSeed(const std::string& text, std::uint64_t& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. On failure the pair may already be partly written, so it must not be
// used.
bool parseSize(const std::string& text, std::pair<int, int>& out) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    return parseInt(text.substr(0, x), out.first) && parseInt(text.substr(x + 1), out.second) &&
           out.first >= kMinWindowSide && out.second >= kMinWindowSide && out.first <= kMaxWindowSide &&
           out.second <= kMaxWindowSide;
}
} // namespace

std::optional<double> parseSeconds(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format does not read exponents: "1e3" stops at the e, and the end check below then
    // refuses it. from_chars does read "inf" and "nan", which is why the value is also tested for
    // being finite.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 ||
        value > kMaxSeconds)
        return std::nullopt;
    return value;
}

// This is plain text with no tie to the parser: an option, limit or default changed elsewhere has
// to be changed here by hand.
std::string usage() {
    return "Usage: sefer [options]              play the game\n"
           "       sefer prefs [KEY]            print the saved game (every key, or one)\n"
           "       sefer prefs set KEY VALUE    write one key (a whole number is stored as an integer)\n"
           "\n"
           "Options:\n"
           "  --headless           run the game loop without a window, with a fixed frame time\n"
           "  --data-dir DIR       keep the saved game and liveries in DIR\n"
           "  --seconds S          stop after S simulated seconds\n"
           "  --script FILE        run a scenario script against the real scenes (see README)\n"
           "  --hour H             light the cities for hour H of the day (0 to 24, for example 21.5)\n"
           "                       instead of the local clock's\n"
           "  --dump-scene N       print the object tree of scene N and exit\n"
           "  --fullscreen         full-screen window\n"
           "  --size WxH           window size, for example 1280x720 (at most the display's)\n"
           "  --screenshot FILE    write a PNG of the frame at --seconds S, or after the --script, and "
           "exit;\n"
           "                       with --autopilot: of the coach coming into its bay, each trip\n"
           "  --autopilot          the game plays whole trips by itself; in the window any key or click\n"
           "                       hands the controls back\n"
           "  --trips N            autopilot trips to play (default: 1 headless, on and on in the window)\n"
           "  --seed S             seed of every random choice of the run (default 1): a seed repeats it\n"
           "  --report FILE        write one JSON line per autopilot trip\n"
           "  --monkey             with --autopilot --headless: random controls pressed at random moments\n"
           "                       besides, for soak runs: a trip still spoiled ends \"cancelled\" or\n"
           "                       \"stuck\" and the run goes on; it fails only when \"Para\" is negative,\n"
           "                       does not carry over or is not what the trips' purchases and pay explain\n"
           "  --help               this text\n"
           "  --                   what follows is a key or a value, even when it starts with '-'\n"
           "\n"
           "Driving the coach (the on-screen controls do the same; a gamepad's left stick steers and "
           "drives):\n"
           "  W/S or Up/Down       drive and brake by the gear direction    A/D or Left/Right  steer\n"
           "  Space                brake (held)       E  engine             F  front door\n"
           "  2 / 3                middle door / driver's door               R  gear direction\n"
           "  C                    camera             L  lights             I  refreshment\n"
           "  M                    multimedia         Y  road assistance    Enter  continue after the trip\n"
           "  right mouse drag     look around from the driver's seat\n"
           "  gamepad: left stick steers, right trigger drives, left trigger backs; B brake, X engine,\n"
           "  A front door, LB/RB the other doors, D-pad left gear direction, up refreshment, down "
           "multimedia,\n"
           "  Y camera, Back road assistance, D-pad right continue after the trip\n";
}

// An option given twice keeps its last value. The first bad argument ends the parse, and the
// options gathered so far are dropped with it.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    std::vector<std::string> positional;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop's index past it, so it is not read again as
        // an option. It is taken whatever it looks like: "--script --headless" names a file called
        // --headless. With nothing left it returns false and leaves the text untouched.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.command = Command::Help;
            // Returns before later arguments are read and before the combination checks, so
            // "--help --bogus" shows the help, while "--bogus --help" fails on the first word.
            return {o, {}};
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty())
                return fail("--data-dir needs a directory");
            o.dataDir = v;
        } else if (a == "--seconds") {
            // A missing value and a malformed one both end up as nullopt and share one message.
            const std::optional<double> seconds = value(v) ? parseSeconds(v) : std::nullopt;
            if (!seconds)
                return fail("--seconds needs a number of seconds from 0 to 1000000, for example --seconds 3");
            o.seconds = *seconds;
        } else if (a == "--hour") {
            // The seconds parser is reused for its strict number format; the tighter bound of 24,
            // itself allowed, is added here.
            const std::optional<double> hour = value(v) ? parseSeconds(v) : std::nullopt;
            if (!hour || *hour > 24)
                return fail("--hour needs an hour of the day from 0 to 24, for example --hour 21.5");
            o.hour = float(*hour);
        } else if (a == "--script") {
            if (!value(v))
                return fail("--script needs a file");
            o.script = v;
        } else if (a == "--screenshot") {
            if (!value(v))
                return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--monkey") {
            o.monkey = true;
        } else if (a == "--trips") {
            int trips = 0;
            // The tests run in this order: the number is read only if a value was there, and its
            // range is checked only if it was read.
            if (!value(v) || !parseInt(v, trips) || trips < 1 || trips > kMaxTrips)
                return fail("--trips needs a number of trips from 1 to 1000000, for example --trips 20");
            o.trips = trips;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !parseSeed(v, seed))
                return fail(
                    "--seed needs a whole number from 0 to 18446744073709551615, for example --seed 1");
            o.seed = seed;
        } else if (a == "--report") {
            if (!value(v) || v.empty())
                return fail("--report needs a file name");
            o.report = v;
        } else if (a == "--size") {
            std::pair<int, int> size;
            if (!value(v) || !parseSize(v, size))
                return fail("--size needs WIDTHxHEIGHT with each side from 64 to 16384, for example "
                            "--size 1280x720");
            o.windowSize = size;
        } else if (a == "--dump-scene") {
            // The index goes straight into the options; a rejected one does no harm, since failing
            // discards them all.
            if (!value(v) || !parseInt(v, o.dumpScene) || o.dumpScene < 0)
                return fail("--dump-scene needs a build index, for example --dump-scene 1");
            o.command = Command::DumpScene;
        } else if (a == "--") {
            // Whatever follows is a key or a value, even when it starts with a dash.
            positional.insert(positional.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
            // Everything after the marker has already been copied, so going on would read it a
            // second time as options.
            break;
        } else if (a.starts_with("--") || (a.size() > 1 && a[0] == '-' && positional.empty())) {
            // After "prefs" a single dash may begin a value ("-5"); two never do, so a mistyped option
            // is not taken for a key.
            return fail("unknown option " + a);
        } else {
            // A lone "-" also lands here, as does "-5" once a plain word has come before it.
            positional.push_back(a);
        }
    }
    if (!positional.empty()) {
        if (positional[0] != "prefs")
            return fail("unknown command " + positional[0]);
        // The word "set" in second place is always the write command, so "prefs set" alone is an
        // error and not a look at a key named set. "prefs set Para -5" makes the four words
        // expected below.
        if (positional.size() >= 2 && positional[1] == "set") {
            if (positional.size() != 4)
                return fail("usage: sefer prefs set KEY VALUE");
            o.command = Command::SetPref;
            o.prefKey = positional[2];
            o.prefValue = positional[3];
        } else {
            if (positional.size() > 2)
                return fail("usage: sefer prefs [KEY]");
            // With no second word the key stays unset, which asks for every key.
            o.command = Command::ShowPrefs;
            if (positional.size() == 2)
                o.prefKey = positional[1];
        }
    }
    // A screenshot needs a moment to be taken at. The options are tested for being given, not for
    // their value, so "--seconds 0" counts.
    if (o.screenshot && !o.seconds && !o.script && !o.autopilot)
        return fail(
            "--screenshot needs --seconds S (the time of the frame to write) or a --script to run first");
    if (o.screenshot && o.headless)
        return fail("--screenshot needs a window; leave out --headless");
    // The seed is optional for this check's sake too: "--seed 0" without the autopilot is refused
    // like any other seed.
    if (!o.autopilot && (o.trips || o.report || o.seed))
        return fail("--trips, --seed and --report go with --autopilot");
    if (o.monkey && (!o.autopilot || !o.headless))
        return fail("--monkey goes with --autopilot --headless");
    // Both prefs forms and --dump-scene have changed the command from Play by now, so one
    // comparison covers them; help has already returned.
    if (o.autopilot && (o.command != Command::Play || o.script || o.seconds))
        return fail(
            "--autopilot plays by itself: it does not go with --script, --seconds, --dump-scene or prefs");
    return {o, {}};
}

} // namespace sefer::app
