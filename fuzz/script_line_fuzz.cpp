// Any bytes as a scenario script, line by line as the script runner reads it: every line is either
// nothing, a fault with a reason, or a command whose numbers are in range. Traps otherwise.

#include "app/command_line.h"
#include "app/script_line.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::size_t from = 0;
    while (from <= script.size()) {
        std::size_t end = script.find('\n', from);
        if (end == std::string::npos)
            end = script.size();
        const sefer::app::ScriptLine line = sefer::app::parseScriptLine(script.substr(from, end - from));
        check(!(line.command && !line.error.empty()));
        if (line.command) {
            const sefer::app::ScriptCommand& c = *line.command;
            if (c.verb == sefer::app::ScriptVerb::Wait)
                check(c.number >= 0 && c.number <= sefer::app::kMaxSeconds);
            if (c.verb == sefer::app::ScriptVerb::Axis)
                check(std::isfinite(c.number) && !c.name.empty());
            if (c.verb == sefer::app::ScriptVerb::SetPref)
                check(!c.name.empty());
            // Names are single words cut at spaces and tabs; texts keep theirs.
            if (c.verb == sefer::app::ScriptVerb::Type || c.verb == sefer::app::ScriptVerb::SetPref ||
                c.verb == sefer::app::ScriptVerb::ExpectLabel || c.verb == sefer::app::ScriptVerb::ExpectPref)
                check(c.name.find_first_of(" \t") == std::string::npos);
        }
        from = end + 1;
    }
    return 0;
}
