#pragma once
// One line of a scenario script read into the command it names, without running it. The script runner
// runs what this reads; keeping the reading apart lets it be tested, and fuzzed, on any bytes.

#include <array>
#include <optional>
#include <string>

namespace sefer::app {

// clang-format off
enum class ScriptVerb {
    Open,           ///< name: a build index or a scene name
    OpenCity,       ///< name: a plate code 1 … 81, the city scene of that name (not build index)
    Press,          ///< name: the button's object
    Type,           ///< name: the input field's object; text: what to type
    Wait,           ///< number: simulated seconds
    Axis,           ///< name: the axis; number: its value
    Hold,           ///< name: the key
    Release,        ///< name: the key
    Tap,            ///< name: the key
    SetPref,        ///< name: the saved key; text: its value
    PrintLabel,     ///< name: the label's object
    PrintPref,      ///< name: the saved key
    PrintScene,
    ExpectScene,    ///< name: a build index or a scene name
    ExpectActive,   ///< name: the object
    ExpectInactive, ///< name: the object
    ExpectLabel,    ///< name: the label's object; text: what it must read
    ExpectPref,     ///< name: the saved key; text: what it must hold
    Down,           ///< name: the button's object, pressed and held
    Up,             ///< name: the button's object, let go
    AxisFor,        ///< name: the axis; number: its value; seconds: how long, then back to 0
    Drive,          ///< seconds: at most; the coach drives its route in this city by itself
    PrintField,     ///< name: the object ("player": the player's coach); text: "Class.field"
    ExpectField,    ///< as PrintField; value: what it must be; tolerance: for a number
    ExpectSpeed,    ///< number: km/h of the player's coach; tolerance
    ExpectPosition, ///< name: the object; point: x, y, z; tolerance: metres from it
    ExpectParked,   ///< number: the park count of the player's coach
    Overlay,        ///< name: "on" or "off", the debug line of frame time and draws (F3)
};
// clang-format on

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::PrintScene;
    std::string name;
    std::string text;
    double number = 0;
    double seconds = 0;
    std::string value;
    double tolerance = 0;
    std::array<double, 3> point{};
};

struct ScriptLine {
    std::optional<ScriptCommand> command; ///< none for a blank line, a comment or a fault
    std::string error;                    ///< why the line cannot run; empty when it can (or is blank)
};

/// Reads one line (its trailing spaces, tabs and carriage return ignored); '#' starts a comment.
ScriptLine parseScriptLine(const std::string& line);

} // namespace sefer::app
