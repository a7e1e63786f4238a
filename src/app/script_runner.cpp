#include "app/script_runner.h"

#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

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

std::optional<int> wholeNumber(const std::string& text) {
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

class Runner {
public:
    Runner(ScenarioDriver& driver, std::ostream& out) : m_driver(driver), m_out(out) {}

    // Returns an empty string when the line holds, else what went wrong.
    std::string run(const std::string& rawLine) {
        const std::string line = trimRight(rawLine);
        auto [command, rest] = headAndRest(line);
        if (command.empty() || command[0] == '#')
            return {};
        if (command == "open")
            return openScene(rest);
        if (command == "press")
            return fromStep(m_driver.press(rest));
        if (command == "type") {
            auto [field, text] = headAndRest(rest);
            return fromStep(m_driver.type(field, text));
        }
        if (command == "wait") {
            const std::optional<double> s = parseSeconds(rest);
            if (!s)
                return "wait needs a number of seconds from 0 to 1000000";
            m_driver.wait(*s);
            return {};
        }
        if (command == "axis") {
            auto [axis, value] = headAndRest(rest);
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            if (axis.empty() || value.empty() || !end || *end != '\0' || !std::isfinite(v))
                return "usage: axis NAME VALUE";
            return fromStep(m_driver.setAxis(axis, float(v)));
        }
        if (command == "hold" || command == "release")
            return fromStep(m_driver.holdKey(rest, command == "hold"));
        if (command == "tap")
            return fromStep(m_driver.tapKey(rest));
        if (command == "set") {
            auto [what, args] = headAndRest(rest);
            auto [key, value] = headAndRest(args);
            if (what != "pref" || key.empty())
                return "usage: set pref KEY VALUE";
            return fromStep(m_driver.setPref(key, value));
        }
        if (command == "print")
            return print(rest);
        if (command == "expect")
            return expect(rest);
        return "unknown command \"" + command + "\"";
    }

private:
    static std::string fromStep(const StepResult& r) { return r.ok ? std::string() : r.message; }

    std::string openScene(const std::string& target) {
        if (auto index = wholeNumber(target); index && m_driver.engine().catalogue().entry(*index))
            return fromStep(m_driver.open(*index));
        return fromStep(m_driver.open(target));
    }

    std::string prefValue(const std::string& key) const {
        const std::string text = m_driver.prefText(key);
        return text.empty() ? std::to_string(m_driver.prefInt(key)) : text;
    }

    std::string print(const std::string& rest) {
        auto [what, name] = headAndRest(rest);
        if (what == "label") {
            auto text = m_driver.label(name);
            if (!text)
                return "no active label \"" + name + "\"";
            m_out << name << ": " << *text << '\n';
        } else if (what == "pref") {
            m_out << name << ": " << prefValue(name) << '\n';
        } else if (what == "scene") {
            m_out << "scene " << m_driver.sceneIndex() << " \"" << m_driver.sceneName() << "\"\n";
        } else {
            return "usage: print label NAME | print pref KEY | print scene";
        }
        return {};
    }

    std::string expect(const std::string& rest) {
        auto [what, args] = headAndRest(rest);
        if (what == "scene") {
            const std::string now = std::to_string(m_driver.sceneIndex());
            if (args == now || args == m_driver.sceneName())
                return {};
            return "expected scene " + args + ", the active scene is " + now + " \"" + m_driver.sceneName() +
                   "\"";
        }
        if (what == "active" || what == "inactive") {
            const bool wanted = what == "active";
            if (m_driver.isActive(args) == wanted)
                return {};
            return "expected \"" + args + "\" to be " + what;
        }
        auto [name, value] = headAndRest(args);
        if (what == "label") {
            auto text = m_driver.label(name);
            if (!text)
                return "no active label \"" + name + "\"";
            if (*text == value)
                return {};
            return "expected label " + name + " to read \"" + value + "\", it reads \"" + *text + "\"";
        }
        if (what == "pref") {
            const std::string now = prefValue(name);
            if (now == value)
                return {};
            return "expected pref " + name + " = " + value + ", it is " + now;
        }
        return "usage: expect scene X | expect label NAME TEXT | expect pref KEY VALUE | expect active NAME";
    }

    ScenarioDriver& m_driver;
    std::ostream& m_out;
};

} // namespace

ScriptResult runScript(ScenarioDriver& driver, std::istream& script, std::ostream& out) {
    Runner runner(driver, out);
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        // Editors on some systems start a UTF-8 file with a byte-order mark; it belongs to no command.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        if (std::string problem = runner.run(line); !problem.empty())
            return {false, number, problem};
    }
    return {};
}

} // namespace sefer::app
