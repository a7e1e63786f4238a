#pragma once
// Runs a scenario script line by line against the real scenes, so that any scenario can be replayed from
// the command line. One command per line, '#' starts a comment:
//   open 1 | open AnaMenu         load a scene by build index or name
//   press SefereCik               tap the button on the object of that name
//   type UrlAlani http://…        type the rest of the line into an input field
//   wait 2.5                      run simulated seconds
//   axis Horizontal 1             hold an input axis at a value
//   hold space | release space | tap e    keys
//   set pref Para 50000           write a saved key (whole numbers as integers)
//   print label ParaYazi | print pref Para | print scene
//   expect label ParaYazi 100 TL | expect pref Para 100 | expect scene 1 | expect active TutorialPanel
//   | expect inactive TutorialPanel
//   overlay on | overlay off      show or hide the debug line of frame time and draws (F3)
// A failing line stops the script with its line number and what was found.

#include "scenario/scenario_driver.h"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace sefer::app {

struct ScriptResult {
    bool ok = true;
    int line = 0;        ///< the failing line, 1-based
    std::string message; ///< what went wrong there
};

/// The longest line a script may have; a longer one stops the script at that line.
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

ScriptResult runScript(scenario::ScenarioDriver& driver, std::istream& script, std::ostream& out);

} // namespace sefer::app
