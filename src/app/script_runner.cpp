/*
 * Runs a script against a live game, one line at a time. runScript reads and counts the lines,
 * Runner has each parsed and carries the command out through the scenario driver, and print
 * commands write to the output stream. Problems travel as strings: an empty one means the line
 * held, and the first other one ends the script with its line number. Runner keeps no state
 * between lines, so what one command leaves for the next lives in the driver and its game.
 */
#include "app/script_runner.h"

#include "app/component_fields.h"
#include "app/script_line.h"
#include "autopilot/coach_pilot.h"
#include "bus/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/debug_overlay.h"
#include "state/scene_contract.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <glm/geometric.hpp>
#include <istream>
#include <ostream>

namespace sefer::app {

namespace {

std::optional<int> wholeNumber(const std::string& text) {
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars takes no leading space or '+' and reports overflow through ec, so "6" gives 6
    // while "6a", "+6" and "99999999999" give nothing.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

class Runner {
public:
    Runner(scenario::ScenarioDriver& driver, std::ostream& out) : m_driver(driver), m_out(out) {}

    // Returns an empty string when the line holds, else what went wrong.
    std::string run(const std::string& rawLine) {
        const ScriptLine line = parseScriptLine(rawLine);
        // A blank or comment line has neither command nor error, so this returns the empty string
        // that means success; a fault returns its text.
        if (!line.command)
            return line.error;
        const ScriptCommand& c = *line.command;
        switch (c.verb) {
        case ScriptVerb::Open:
            return openScene(c.name);
        case ScriptVerb::OpenCity:
            // The plate stays a string so that the overload taking a scene name is chosen, not the
            // one taking a build index.
            return fromStep(m_driver.open(c.name));
        case ScriptVerb::Press:
            return fromStep(m_driver.press(c.name));
        case ScriptVerb::Type:
            return fromStep(m_driver.type(c.name, c.text));
        case ScriptVerb::Wait:
            m_driver.wait(c.number);
            return {};
        case ScriptVerb::Axis:
            return fromStep(m_driver.setAxis(c.name, float(c.number)));
        case ScriptVerb::Hold:
        case ScriptVerb::Release:
            return fromStep(m_driver.holdKey(c.name, c.verb == ScriptVerb::Hold));
        case ScriptVerb::Tap:
            return fromStep(m_driver.tapKey(c.name));
        case ScriptVerb::SetPref:
            return fromStep(m_driver.setPref(c.name, c.text));
        case ScriptVerb::PrintLabel:
        case ScriptVerb::PrintPref:
        case ScriptVerb::PrintScene:
            return print(c);
        case ScriptVerb::ExpectScene:
        case ScriptVerb::ExpectActive:
        case ScriptVerb::ExpectInactive:
        case ScriptVerb::ExpectLabel:
        case ScriptVerb::ExpectPref:
            return expect(c);
        case ScriptVerb::Down:
            return fromStep(m_driver.pressDown(c.name));
        case ScriptVerb::Up:
            return fromStep(m_driver.release(c.name));
        case ScriptVerb::AxisFor: {
            // An axis the driver refuses ends the command before any simulated time passes.
            // Otherwise the value is held for the whole wait and then put back to 0.
            if (std::string problem = fromStep(m_driver.setAxis(c.name, float(c.number))); !problem.empty())
                return problem;
            m_driver.wait(c.seconds);
            return fromStep(m_driver.setAxis(c.name, 0));
        }
        case ScriptVerb::Drive: {
            autopilot::CoachPilot pilot(m_driver);
            return fromStep(pilot.drive(c.seconds));
        }
        case ScriptVerb::PrintField:
        case ScriptVerb::ExpectField:
            return field(c);
        case ScriptVerb::ExpectSpeed:
        case ScriptVerb::ExpectPosition:
        case ScriptVerb::ExpectParked:
            return measure(c);
        case ScriptVerb::Overlay:
            return showOverlay(c.name == "on");
        }
        // Each verb has a case that returns above. A new verb without one would end up here and
        // count as success.
        return {};
    }

private:
    // A failed step must carry a message, because an empty string means success to the callers.
    static std::string fromStep(const scenario::StepResult& r) { return r.ok ? std::string() : r.message; }

    std::string showOverlay(bool on) {
        auto* overlay = m_driver.engine().find<engine::ui::DebugOverlay>();
        if (!overlay)
            return "this game has no debug overlay";
        overlay->setVisible(on);
        return {};
    }

    std::string openScene(const std::string& target) {
        // A number is used as a build index only if the catalogue has that entry; otherwise the
        // same text is tried as a scene name.
        if (auto index = wholeNumber(target); index && m_driver.engine().catalogue().entry(*index))
            return fromStep(m_driver.open(*index));
        return fromStep(m_driver.open(target));
    }

    std::string prefValue(const std::string& key) const {
        const std::string text = m_driver.prefText(key);
        // Falls back to the integer when the text is empty, so the result is never empty and
        // "expect pref KEY" without a value cannot hold.
        return text.empty() ? std::to_string(m_driver.prefInt(key)) : text;
    }

    std::string print(const ScriptCommand& c) {
        if (c.verb == ScriptVerb::PrintLabel) {
            auto text = m_driver.label(c.name);
            if (!text)
                return "no active label \"" + c.name + "\"";
            m_out << c.name << ": " << *text << '\n';
        } else if (c.verb == ScriptVerb::PrintPref) {
            m_out << c.name << ": " << prefValue(c.name) << '\n';
        } else {
            m_out << "scene " << m_driver.sceneIndex() << " \"" << m_driver.sceneName() << "\"\n";
        }
        return {};
    }

    std::string expect(const ScriptCommand& c) {
        switch (c.verb) {
        case ScriptVerb::ExpectScene: {
            const std::string now = std::to_string(m_driver.sceneIndex());
            // Either form will do: "expect scene 6" holds at build index 6 and also in the city
            // scene named "6". The index is compared as text, so "06" does not match it.
            if (c.name == now || c.name == m_driver.sceneName())
                return {};
            return "expected scene " + c.name + ", the active scene is " + now + " \"" +
                   m_driver.sceneName() + "\"";
        }
        case ScriptVerb::ExpectActive:
        case ScriptVerb::ExpectInactive: {
            const bool wanted = c.verb == ScriptVerb::ExpectActive;
            if (m_driver.isActive(c.name) == wanted)
                return {};
            return "expected \"" + c.name + "\" to be " + (wanted ? "active" : "inactive");
        }
        case ScriptVerb::ExpectLabel: {
            auto text = m_driver.label(c.name);
            if (!text)
                return "no active label \"" + c.name + "\"";
            // The match is exact, and c.text comes from a single trimmed line, so a label with a
            // line break or a space at either end cannot match.
            if (*text == c.text)
                return {};
            return "expected label " + c.name + " to read \"" + c.text + "\", it reads \"" + *text + "\"";
        }
        // Only ExpectPref gets here, as run() sends no other verbs than the four above and this
        // one.
        default: {
            const std::string now = prefValue(c.name);
            if (now == c.text)
                return {};
            return "expected pref " + c.name + " = " + c.text + ", it is " + now;
        }
        }
    }

    /// An object by name, or the player's coach for "player".
    engine::GameObject* object(const std::string& name) const {
        // The word is reserved: the coach is found by its tag in the active scene, and an object
        // that is really named "player" cannot be reached from a script.
        if (name == "player")
            return m_driver.engine().activeScene().findWithTag(tags::Player);
        return m_driver.findAnywhere(name);
    }

    static std::string text(const FieldValue& v) {
        if (const auto* s = std::get_if<std::string>(&v))
            return *s;
        std::ostringstream out;
        // The stream's default of six significant digits applies, so 12.3456789 reads "12.3457"
        // and 3.0 reads "3". Printed values and text comparisons both see this rounded form.
        out << std::get<double>(v);
        return out.str();
    }

    static std::string within(double now, double wanted, double tolerance, const std::string& what) {
        // Both ends count: 50 ~5 accepts 45 and 55. A NaN fails, since comparing it yields false.
        if (std::abs(now - wanted) <= tolerance)
            return {};
        std::ostringstream out;
        out << "expected " << what << " " << wanted << " ~" << tolerance << ", it is " << now;
        return out.str();
    }

    std::string field(const ScriptCommand& c) {
        engine::GameObject* o = object(c.name);
        if (!o)
            return "no object \"" + c.name + "\"";
        const std::optional<FieldValue> v = readField(*o, c.text);
        if (!v)
            return "\"" + c.name + "\" has no field " + c.text + "; known fields:\n" + knownFields();
        if (c.verb == ScriptVerb::PrintField) {
            m_out << c.name << " " << c.text << ": " << text(*v) << '\n';
            return {};
        }
        // A numeric field is compared as a number when the wanted word parses to its end, so "50"
        // with ~2 holds from 48 to 52. A text field, or a word that is no number, goes to the
        // exact text comparison below, where the tolerance plays no part.
        if (const double* number = std::get_if<double>(&*v)) {
            char* end = nullptr;
            const double wanted = std::strtod(c.value.c_str(), &end);
            if (end && *end == '\0')
                return within(*number, wanted, c.tolerance, c.name + " " + c.text);
        }
        if (text(*v) == c.value)
            return {};
        return "expected " + c.name + " " + c.text + " = " + c.value + ", it is " + text(*v);
    }

    std::string measure(const ScriptCommand& c) {
        if (c.verb == ScriptVerb::ExpectPosition) {
            engine::GameObject* o = object(c.name);
            if (!o)
                return "no object \"" + c.name + "\"";
            const glm::vec3 p = o->transform().position();
            const glm::vec3 wanted(float(c.point[0]), float(c.point[1]), float(c.point[2]));
            // Straight-line distance makes the tolerance a radius, not a margin for each axis: 3
            // off in x and 4 off in z is 5 off.
            const float off = glm::distance(p, wanted);
            if (off <= c.tolerance)
                return {};
            std::ostringstream out;
            out << "expected " << c.name << " at " << wanted.x << " " << wanted.y << " " << wanted.z << " ~"
                << c.tolerance << ", it is at " << p.x << " " << p.y << " " << p.z;
            return out.str();
        }
        engine::GameObject* coach = object("player");
        if (!coach)
            return "no player's coach in this scene";
        if (c.verb == ScriptVerb::ExpectSpeed) {
            const auto* body = coach->getComponent<engine::Rigidbody>();
            // 3.6 turns metres per second into km/h, so 10 becomes 36. The length of the whole
            // velocity is taken, so reversing reads as positive and vertical motion counts too. A
            // coach without a Rigidbody counts as standing still.
            return within(body ? glm::length(body->velocity()) * 3.6 : 0, c.number, c.tolerance,
                          "speed (km/h)");
        }
        const auto* trip = coach->getComponent<VehicleController>();
        // A count has to match exactly, hence the tolerance of 0; a coach without a
        // VehicleController counts as 0.
        return within(trip ? trip->parkSensor : 0, c.number, 0, "park count");
    }

    // Both references are borrowed from runScript's caller and must outlive the Runner.
    scenario::ScenarioDriver& m_driver;
    std::ostream& m_out;
};

} // namespace

namespace {

/// The next line of `in` into `line`, without its newline; false at the end. A line longer than
/// kMaxScriptLineBytes is not read to its end (`tooLong` is set): a script of one endless line (a
/// device, a runaway generator) would otherwise take all the memory there is.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // The true argument keeps leading blanks from being skipped. The sentry also fails once the
    // stream has ended, which is how the calling loop stops.
    std::istream::sentry ok(in, true);
    if (!ok)
        return false;
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const auto c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading straight from the buffer sets no stream flags, so the end is recorded by
            // hand for the next call's sentry. A last line without a newline is still delivered,
            // while a newline at the very end adds no extra empty line.
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n')
            return true;
        // Tested after the newline, so a line of exactly kMaxScriptLineBytes passes and one more
        // byte is too many. The remainder stays unread, so the caller must stop on tooLong or it
        // would take the tail for a new line.
        if (line.size() == kMaxScriptLineBytes) {
            tooLong = true;
            return true;
        }
        line += char(c);
    }
}

} // namespace

ScriptResult runScript(scenario::ScenarioDriver& driver, std::istream& script, std::ostream& out) {
    Runner runner(driver, out);
    std::string line;
    int number = 0;
    bool tooLong = false;
    while (readLine(script, line, tooLong)) {
        // Blank and comment lines count too, so the reported number matches the one an editor
        // shows.
        ++number;
        if (tooLong)
            return {false, number,
                    "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes"};
        // Editors on some systems start a UTF-8 file with a byte-order mark; it belongs to no command.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        if (std::string problem = runner.run(line); !problem.empty())
            return {false, number, problem};
    }
    // Reached when the input ends with no line failing, which includes an empty script.
    return {};
}

} // namespace sefer::app
