/*
 * Turns one line of text into a ScriptCommand by peeling words off its left end: the first word
 * picks the verb, and the rest is cut further only as far as that verb needs. The print and expect
 * families have parsers of their own. A result holds a command, or an error, or neither for a
 * blank or comment line, but not both. Only the form is checked here; whether a named object, key
 * or scene exists comes out when the command is run.
 */
#include "app/script_line.h"

#include "app/command_line.h"
#include "state/scene_indices.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace sefer::app {

namespace {

// Splits off the first word; the rest keeps its inner spaces (texts to type or expect).
std::pair<std::string, std::string> headAndRest(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return {};
    const std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos)
        return {line.substr(start), {}};
    // Blanks between the two parts are dropped and later ones stay: "Name  two  words" gives
    // "Name" and "two  words". A word followed by nothing gets an empty rest, which callers take
    // as a missing argument.
    const std::size_t restStart = line.find_first_not_of(" \t", end);
    return {line.substr(start, end - start), restStart == std::string::npos ? "" : line.substr(restStart)};
}

std::string trimRight(std::string s) {
    // The carriage return is in the set for scripts saved with CRLF line ends; left in place, it
    // would become the last character of a name and the lookup would miss.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// Fills only the first four fields of the command. Callers that need seconds, value, tolerance or
// point set them afterwards through line.command, which is engaged in whatever this returns.
ScriptLine ok(ScriptVerb verb, std::string name = {}, std::string text = {}, double number = 0) {
    return {ScriptCommand{verb, std::move(name), std::move(text), number}, {}};
}

ScriptLine fault(std::string why) {
    return {std::nullopt, std::move(why)};
}

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12km" is caught by end not being at
    // the terminator. It also accepts "inf" and "nan" and overflows "1e999" to infinity, which
    // isfinite refuses.
    if (text.empty() || !end || *end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}

/// Splits "… VALUE ~TOLERANCE" into the words before and the tolerance (0 without one).
std::pair<std::vector<std::string>, std::optional<double>> wordsAndTolerance(const std::string& rest) {
    std::vector<std::string> words;
    std::string left = rest;
    while (true) {
        auto [word, more] = headAndRest(left);
        if (word.empty())
            break;
        words.push_back(word);
        left = more;
    }
    std::optional<double> tolerance = 0.0;
    // Only the last word can be the tolerance: "40 ~5" gives {"40"} and 5. For "40 ~x" or "40 ~-1"
    // the word is still removed but the tolerance comes back empty, which parseExpect reports as a
    // fault.
    if (!words.empty() && words.back().starts_with("~")) {
        tolerance = number(words.back().substr(1));
        if (tolerance && *tolerance < 0)
            tolerance.reset();
        words.pop_back();
    }
    return {words, tolerance};
}

ScriptLine parsePrint(const std::string& rest) {
    auto [what, name] = headAndRest(rest);
    if (what == "field") {
        auto [object, field] = headAndRest(name);
        // The dot is a check of form only; an unknown class or field is reported when the line
        // runs.
        if (object.empty() || field.find('.') == std::string::npos)
            return fault("usage: print field OBJECT Class.field");
        return ok(ScriptVerb::PrintField, object, field);
    }
    if (what == "label")
        return ok(ScriptVerb::PrintLabel, name);
    if (what == "pref")
        return ok(ScriptVerb::PrintPref, name);
    if (what == "scene")
        return ok(ScriptVerb::PrintScene);
    return fault("usage: print label NAME | print pref KEY | print scene");
}

ScriptLine parseExpect(const std::string& rest) {
    auto [what, args] = headAndRest(rest);
    if (what == "scene")
        return ok(ScriptVerb::ExpectScene, args);
    if (what == "active")
        return ok(ScriptVerb::ExpectActive, args);
    if (what == "inactive")
        return ok(ScriptVerb::ExpectInactive, args);
    if (what == "field" || what == "speed" || what == "position" || what == "parked") {
        auto [words, tolerance] = wordsAndTolerance(args);
        if (!tolerance)
            return fault("a tolerance is ~ and a number of 0 or more");
        // Starts as ExpectField; the branches below change the verb once the word count and the
        // numbers fit. Counts must match exactly, so a field value containing a space ends in the
        // usage fault.
        ScriptLine line = ok(ScriptVerb::ExpectField);
        ScriptCommand& c = *line.command;
        c.tolerance = *tolerance;
        if (what == "field" && words.size() == 3 && words[1].find('.') != std::string::npos) {
            c.name = words[0];
            c.text = words[1];
            c.value = words[2];
            return line;
        }
        if (what == "speed" && words.size() == 1 && number(words[0])) {
            c.verb = ScriptVerb::ExpectSpeed;
            c.number = *number(words[0]);
            return line;
        }
        if (what == "parked" && words.size() == 1 && number(words[0])) {
            c.verb = ScriptVerb::ExpectParked;
            c.number = *number(words[0]);
            return line;
        }
        if (what == "position" && words.size() == 4 && number(words[1]) && number(words[2]) &&
            number(words[3])) {
            c.verb = ScriptVerb::ExpectPosition;
            c.name = words[0];
            // "position Bus 1 2 3 ~0.5" arrives as four words and gives the point {1, 2, 3} with
            // tolerance 0.5.
            c.point = {*number(words[1]), *number(words[2]), *number(words[3])};
            return line;
        }
        return fault("usage: expect field OBJECT Class.field VALUE [~TOL] | expect speed KMH [~TOL] | "
                     "expect position OBJECT X Y Z [~TOL] | expect parked COUNT");
    }
    // The name ends at the first blank because the remainder is the expected text. "print label"
    // and "expect active" take the whole remainder as the name, so only they can reach a name with
    // a space in it.
    auto [name, value] = headAndRest(args);
    if (what == "label")
        return ok(ScriptVerb::ExpectLabel, name, value);
    if (what == "pref")
        return ok(ScriptVerb::ExpectPref, name, value);
    return fault(
        "usage: expect scene X | expect label NAME TEXT | expect pref KEY VALUE | expect active NAME");
}

} // namespace

ScriptLine parseScriptLine(const std::string& rawLine) {
    const std::string line = trimRight(rawLine);
    auto [command, rest] = headAndRest(line);
    // '#' counts only as the first character of the first word; further along it belongs to the
    // argument.
    if (command.empty() || command[0] == '#')
        return {};
    if (command == "open") {
        // "open 6" is build index 6; Ankara's scene, named "6", is "open city 6".
        auto [what, plate] = headAndRest(rest);
        if (what != "city")
            return ok(ScriptVerb::Open, rest);
        // At most two characters, all digits, is settled before std::stoi runs, so it can neither
        // throw nor overflow. The first may not be '0' because the plate is used as a scene name
        // exactly as written: "06" would not name the scene "6".
        const bool digits = !plate.empty() && plate.size() <= 2 && plate[0] != '0' &&
                            plate.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(plate) > scenes::SehirSayisi)
            return fault("usage: open city PLATE (a plate code from 1 to 81)");
        return ok(ScriptVerb::OpenCity, plate);
    }
    if (command == "press")
        return ok(ScriptVerb::Press, rest);
    if (command == "type") {
        auto [field, text] = headAndRest(rest);
        return ok(ScriptVerb::Type, field, text);
    }
    if (command == "wait") {
        const std::optional<double> s = parseSeconds(rest);
        if (!s)
            return fault("wait needs a number of seconds from 0 to 1000000");
        // Wait keeps its duration in number, while AxisFor and Drive use seconds, since AxisFor
        // already needs number for the axis value.
        return ok(ScriptVerb::Wait, {}, {}, *s);
    }
    if (command == "axis") {
        auto [axis, args] = headAndRest(rest);
        auto [value, more] = headAndRest(args);
        const std::optional<double> v = number(value);
        if (axis.empty() || !v)
            return fault("usage: axis NAME VALUE [for SECONDS]");
        if (more.empty())
            return ok(ScriptVerb::Axis, axis, {}, *v);
        // "axis NAME 1 for 2.5" leaves "for 2.5" here, which splits into the keyword and the
        // duration.
        auto [word, duration] = headAndRest(more);
        const std::optional<double> s = parseSeconds(duration);
        if (word != "for" || !s)
            return fault("usage: axis NAME VALUE [for SECONDS]");
        ScriptLine line = ok(ScriptVerb::AxisFor, axis, {}, *v);
        line.command->seconds = *s;
        return line;
    }
    if (command == "down")
        return ok(ScriptVerb::Down, rest);
    if (command == "up")
        return ok(ScriptVerb::Up, rest);
    if (command == "drive") {
        const std::optional<double> s = parseSeconds(rest);
        if (!s)
            return fault("drive needs a number of seconds from 0 to 1000000");
        ScriptLine line = ok(ScriptVerb::Drive);
        line.command->seconds = *s;
        return line;
    }
    if (command == "hold")
        return ok(ScriptVerb::Hold, rest);
    if (command == "release")
        return ok(ScriptVerb::Release, rest);
    if (command == "tap")
        return ok(ScriptVerb::Tap, rest);
    if (command == "set") {
        auto [what, args] = headAndRest(rest);
        auto [key, value] = headAndRest(args);
        // Only the key is required: "set pref KEY" passes with an empty value.
        if (what != "pref" || key.empty())
            return fault("usage: set pref KEY VALUE");
        return ok(ScriptVerb::SetPref, key, value);
    }
    if (command == "overlay") {
        // The runner takes a name other than "on" as off, so a misspelling has to be stopped here.
        if (rest != "on" && rest != "off")
            return fault("usage: overlay on | overlay off");
        return ok(ScriptVerb::Overlay, rest);
    }
    if (command == "print")
        return parsePrint(rest);
    if (command == "expect")
        return parseExpect(rest);
    return fault("unknown command \"" + command + "\"");
}

} // namespace sefer::app
