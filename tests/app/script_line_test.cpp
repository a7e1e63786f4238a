/*
 * Feeds single lines of script text to parseScriptLine and checks the ScriptLine that comes back.
 * A good line gives a command, whose verb decides which of its other fields are filled. A blank
 * line or a comment gives neither a command nor an error, and a faulty line gives no command but
 * an exact message. Both tests walk a table whose rows are parsed on their own, so their order
 * does not matter.
 */
#include "app/script_line.h"

#include <gtest/gtest.h>

namespace sefer::app::test {
namespace {

TEST(ScriptLine, ReadsEachCommandWithItsArguments) {
    // What a verb leaves unused is listed here as an empty text or 0, so a row also fails when an
    // argument lands in the wrong field.
    struct Case {
        const char* line;
        ScriptVerb verb;
        const char* name;
        const char* text;
        double number;
    };
    // Digits do not make an argument a number: "open 70" keeps 70 as the name and "set pref Para
    // 50000" keeps 50000 as the text, both with number 0. A trailing "for 4" turns Axis into
    // AxisFor, while number stays the axis value 1.
    const Case cases[] = {
        {"open 70", ScriptVerb::Open, "70", "", 0},
        {"  press   SefereCik \t\r", ScriptVerb::Press, "SefereCik", "", 0},         // spaces around and a CR
        {"type UrlAlani http://a b", ScriptVerb::Type, "UrlAlani", "http://a b", 0}, // inner space kept
        {"wait 2.5", ScriptVerb::Wait, "", "", 2.5},
        {"axis Vertical -1", ScriptVerb::Axis, "Vertical", "", -1},
        {"hold space", ScriptVerb::Hold, "space", "", 0},
        {"release space", ScriptVerb::Release, "space", "", 0},
        {"tap e", ScriptVerb::Tap, "e", "", 0},
        {"set pref Para 50000", ScriptVerb::SetPref, "Para", "50000", 0},
        {"print label ParaYazi", ScriptVerb::PrintLabel, "ParaYazi", "", 0},
        {"print scene", ScriptVerb::PrintScene, "", "", 0},
        {"expect label ParaYazi 100 TL", ScriptVerb::ExpectLabel, "ParaYazi", "100 TL", 0},
        {"expect inactive TutorialPanel", ScriptVerb::ExpectInactive, "TutorialPanel", "", 0},
        {"down FrenButonu", ScriptVerb::Down, "FrenButonu", "", 0},
        {"up FrenButonu", ScriptVerb::Up, "FrenButonu", "", 0},
        {"axis Vertical 1 for 4", ScriptVerb::AxisFor, "Vertical", "", 1},
        {"print field player VehicleManager.yakit", ScriptVerb::PrintField, "player", "VehicleManager.yakit",
         0},
        {"expect field player DoorControl.door1 1", ScriptVerb::ExpectField, "player", "DoorControl.door1",
         0},
        {"expect speed 30 ~2", ScriptVerb::ExpectSpeed, "", "", 30},
        {"expect parked 4", ScriptVerb::ExpectParked, "", "", 4},
        {"expect position Kapi1 1 2 -3.5 ~0.5", ScriptVerb::ExpectPosition, "Kapi1", "", 0},
        {"overlay on", ScriptVerb::Overlay, "on", "", 0},
        {"overlay off", ScriptVerb::Overlay, "off", "", 0},
    };
    for (const Case& c : cases) {
        const ScriptLine read = parseScriptLine(c.line);
        // Stops the test at the first row that does not parse, since the checks below reach
        // through command.
        ASSERT_TRUE(read.command) << c.line << ": " << read.error;
        EXPECT_EQ(read.command->verb, c.verb) << c.line;
        EXPECT_EQ(read.command->name, c.name) << c.line;
        EXPECT_EQ(read.command->text, c.text) << c.line;
        EXPECT_EQ(read.command->number, c.number) << c.line;
    }
    // The extra arguments of the trip's commands.
    const ScriptLine held = parseScriptLine("axis Horizontal -0.5 for 2.5");
    // The table has no column for seconds, point, tolerance or value, so these lines are parsed
    // again to check them.
    ASSERT_TRUE(held.command);
    EXPECT_EQ(held.command->seconds, 2.5);
    const ScriptLine near = parseScriptLine("expect position Kapi1 1 2 -3.5 ~0.5");
    ASSERT_TRUE(near.command);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // array.
    EXPECT_EQ(near.command->point, (std::array<double, 3>{1, 2, -3.5}));
    EXPECT_EQ(near.command->tolerance, 0.5);
    const ScriptLine flag = parseScriptLine("expect field player Mapper.far 1 ~0");
    ASSERT_TRUE(flag.command);
    // The value stays text, and the closing "~0" is taken off it as the tolerance.
    EXPECT_EQ(flag.command->value, "1");
}

TEST(ScriptLine, BlankLinesAndCommentsAreNothingAndFaultsSayWhy) {
    // An empty error is what tells a line to skip from a faulty one, as neither has a command.
    for (const char* nothing : {"", "   \t", "# open 1", "  #comment"}) {
        const ScriptLine read = parseScriptLine(nothing);
        EXPECT_FALSE(read.command) << nothing;
        EXPECT_EQ(read.error, "") << nothing;
    }
    // Messages are compared whole, so rewording one in the parser means changing it here. The
    // range check catches both ends: -1 is below 0 and 1e9 is above 1000000. A negative tolerance
    // gets its own message instead of the usage text.
    const std::pair<const char*, const char*> faults[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait -1", "wait needs a number of seconds from 0 to 1000000"},
        {"wait 1e9", "wait needs a number of seconds from 0 to 1000000"},
        {"axis Vertical", "usage: axis NAME VALUE [for SECONDS]"},
        {"axis Vertical nan", "usage: axis NAME VALUE [for SECONDS]"},
        {"axis Vertical 1 during 3", "usage: axis NAME VALUE [for SECONDS]"},
        {"expect speed fast",
         "usage: expect field OBJECT Class.field VALUE [~TOL] | expect speed KMH [~TOL] | "
         "expect position OBJECT X Y Z [~TOL] | expect parked COUNT"},
        {"expect speed 3 ~-1", "a tolerance is ~ and a number of 0 or more"},
        {"drive soon", "drive needs a number of seconds from 0 to 1000000"},
        {"set prefs Para 1", "usage: set pref KEY VALUE"},
        {"print everything", "usage: print label NAME | print pref KEY | print scene"},
        {"overlay", "usage: overlay on | overlay off"},
        {"overlay toggle", "usage: overlay on | overlay off"},
    };
    for (const auto& [line, why] : faults) {
        const ScriptLine read = parseScriptLine(line);
        EXPECT_FALSE(read.command) << line;
        EXPECT_EQ(read.error, why) << line;
    }
}

} // namespace
} // namespace sefer::app::test
