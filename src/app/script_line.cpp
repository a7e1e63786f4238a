#include "app/script_line.h"

#include "app/command_line.h"

#include <cmath>
#include <cstdlib>
#include <utility>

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
    const std::size_t restStart = line.find_first_not_of(" \t", end);
    return {line.substr(start, end - start), restStart == std::string::npos ? "" : line.substr(restStart)};
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

ScriptLine ok(ScriptVerb verb, std::string name = {}, std::string text = {}, double number = 0) {
    return {ScriptCommand{verb, std::move(name), std::move(text), number}, {}};
}

ScriptLine fault(std::string why) {
    return {std::nullopt, std::move(why)};
}

ScriptLine parsePrint(const std::string& rest) {
    auto [what, name] = headAndRest(rest);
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
    if (command.empty() || command[0] == '#')
        return {};
    if (command == "open")
        return ok(ScriptVerb::Open, rest);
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
        return ok(ScriptVerb::Wait, {}, {}, *s);
    }
    if (command == "axis") {
        auto [axis, value] = headAndRest(rest);
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        if (axis.empty() || value.empty() || !end || *end != '\0' || !std::isfinite(v))
            return fault("usage: axis NAME VALUE");
        return ok(ScriptVerb::Axis, axis, {}, v);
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
        if (what != "pref" || key.empty())
            return fault("usage: set pref KEY VALUE");
        return ok(ScriptVerb::SetPref, key, value);
    }
    if (command == "print")
        return parsePrint(rest);
    if (command == "expect")
        return parseExpect(rest);
    return fault("unknown command \"" + command + "\"");
}

} // namespace sefer::app
