// Whole trips played by `sefer --autopilot --headless`, the executable as a shell script runs it: from the
// first-run state on three seeds, once for each coach model, the same seed twice, and a run that cannot
// play its trip, which beside the monkey goes on to its next trip. Each is checked through the report's
// lines and the saved game it leaves.

#include "support/shell_command.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace sefer::test {
namespace {

using Fields = std::map<std::string, std::string>;

/// A trip takes about 13 s of CPU time in the debug build and 32 s under the sanitizers: the runs that
/// repeat what the first-run trips already cover under the sanitizers are the debug build's alone.
constexpr bool kSanitized = SEFER_SANITIZED;

/// One flat JSON object of the report into its fields, texts without their quotes; empty when the line
/// is not such an object.
Fields parseLine(const std::string& line) {
    Fields fields;
    std::size_t i = 0;
    auto expect = [&](char c) { return i < line.size() && line[i++] == c; };
    auto text = [&](std::string& out) {
        if (!expect('"'))
            return false;
        while (i < line.size() && line[i] != '"') {
            if (line[i] == '\\')
                ++i;
            out += line[i++];
        }
        return expect('"');
    };
    if (!expect('{'))
        return {};
    while (true) {
        std::string key, value;
        if (!text(key) || !expect(':'))
            return {};
        if (i < line.size() && line[i] == '"') {
            if (!text(value))
                return {};
        } else {
            while (i < line.size() && line[i] != ',' && line[i] != '}')
                value += line[i++];
        }
        fields[key] = value;
        if (i < line.size() && line[i] == ',') {
            ++i;
            continue;
        }
        return expect('}') && i == line.size() ? fields : Fields{};
    }
}

struct Played {
    CommandOutcome outcome;
    std::vector<std::string> lines;
    std::vector<Fields> trips;
};

class AutopilotRun {
public:
    std::string dataDir() const { return " --data-dir " + m_dir.path().string(); }

    CommandOutcome sefer(const std::string& args) const {
        return runShellCommand(std::string(SEFER_EXECUTABLE) + " " + args + dataDir());
    }
    std::string pref(const std::string& key) const {
        const std::string shown = sefer("prefs " + key).output;
        // `"KEY" int 5` or `"KEY" text "Serta"`: the value after the type.
        std::istringstream words(shown);
        std::string name, type, value;
        words >> name >> type;
        std::getline(words >> std::ws, value);
        if (type == "text" && value.size() >= 2)
            value = value.substr(1, value.size() - 2);
        return value;
    }
    /// A saved game past its first run, then changed as a player's shell would.
    void prepare(const std::vector<std::pair<std::string, std::string>>& keys) const {
        ASSERT_EQ(sefer("--headless --seconds 5").exitCode, 0);
        for (const auto& [key, value] : keys)
            ASSERT_EQ(sefer("prefs set " + key + " " + value).exitCode, 0) << key;
    }
    Played autopilot(const std::string& args) const {
        const std::filesystem::path report = m_dir.path() / "report.jsonl";
        Played run{sefer("--autopilot --headless --report " + report.string() + " " + args), {}, {}};
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
            run.lines.push_back(line);
            run.trips.push_back(parseLine(line));
        }
        return run;
    }

private:
    TempDir m_dir;
};

std::int64_t number(const Fields& trip, const char* key) {
    const auto it = trip.find(key);
    return it == trip.end() ? -1 : std::stoll(it->second);
}

double decimal(const Fields& trip, const char* key) {
    const auto it = trip.find(key);
    return it == trip.end() ? -1 : std::stod(it->second);
}

/// What every paid trip's line says, and the saved game it leaves agrees with the last line.
void expectPaidTrips(const AutopilotRun& game, const Played& run, std::size_t trips) {
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.output;
    ASSERT_EQ(run.trips.size(), trips) << run.outcome.output;
    static const char* const keys[] = {"trip",        "from",        "to",           "coach",
                                       "company",     "tickets",     "revenue",      "money_before",
                                       "money_after", "sim_seconds", "wall_seconds", "km",
                                       "fuel_left",   "assists",     "result"};
    std::int64_t balance = number(run.trips.front(), "money_before");
    for (std::size_t i = 0; i < trips; ++i) {
        const Fields& t = run.trips[i];
        SCOPED_TRACE(run.lines[i]);
        ASSERT_EQ(t.size(), std::size(keys)) << "a JSON object of the report's fields";
        for (const char* key : keys)
            EXPECT_TRUE(t.contains(key)) << key;
        EXPECT_EQ(number(t, "trip"), std::int64_t(i + 1));
        const bool bonus = (i + 1) % 2 == 0;
        EXPECT_EQ(t.at("result"), bonus ? "bonus" : "paid") << "the advert bonus on every other trip";
        EXPECT_NE(number(t, "from"), number(t, "to"));
        EXPECT_GT(number(t, "tickets"), 0);
        EXPECT_GT(number(t, "revenue"), 0);
        EXPECT_EQ(number(t, "money_before"), balance) << "the balance carries over from the trip before";
        // What was bought on the way (a terminal, a refreshment) is the run's own check; without it the
        // balance can only have grown by the revenue at most.
        const std::int64_t earned = (bonus ? 2 : 1) * number(t, "revenue");
        EXPECT_LE(number(t, "money_after"), number(t, "money_before") + earned);
        balance = number(t, "money_after");
        EXPECT_GT(decimal(t, "km"), 1.5) << "out of one town and into the other";
        EXPECT_GT(decimal(t, "fuel_left"), 0);
        EXPECT_LT(decimal(t, "fuel_left"), 1);
        EXPECT_GT(decimal(t, "sim_seconds"), 60);
        EXPECT_GE(number(t, "assists"), 0);
    }
    const Fields& last = run.trips.back();
    EXPECT_EQ(game.pref("Para"), last.at("money_after"));
    EXPECT_EQ(game.pref("Baslangic"), last.at("from"));
    EXPECT_EQ(game.pref("Bitis"), last.at("to"));
    EXPECT_EQ(game.pref("Otobus"), last.at("coach"));
    EXPECT_EQ(game.pref("SecilenFirma"), last.at("company"));
}

class FirstRun : public ::testing::TestWithParam<int> {};

TEST_P(FirstRun, TripsArePaidAndTheSavedGameAddsUp) {
    const int seed = GetParam();
    // The last seed plays a second trip, which takes the advert bonus.
    const std::size_t trips = seed == 3 ? 2 : 1;
    AutopilotRun game;
    const Played run = game.autopilot("--seed " + std::to_string(seed) + " --trips " + std::to_string(trips));
    expectPaidTrips(game, run, trips);
    if (run.trips.empty())
        return;
    const Fields& first = run.trips.front();
    EXPECT_EQ(number(first, "money_before"), 100) << "a new game's money";
    EXPECT_EQ(number(first, "money_after"), 100 + number(first, "revenue")) << "100 TL buys nothing";
    EXPECT_EQ(first.at("coach"), "Serta");
    const std::int64_t from = number(first, "from"), to = number(first, "to");
    EXPECT_TRUE((from == 34 && to == 25) || (from == 25 && to == 34)) << "the two terminals of a new game";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstRun, ::testing::Values(1, 2, 3));

class CoachModel : public ::testing::TestWithParam<const char*> {};

TEST_P(CoachModel, ItsTripIsPaid) {
    if (kSanitized)
        GTEST_SKIP() << "the debug build's alone";
    const std::string model = GetParam();
    AutopilotRun game;
    game.prepare({{model, "1"}, {"Otobus", model}});
    const Played run = game.autopilot("");
    expectPaidTrips(game, run, 1);
    if (!run.trips.empty()) {
        EXPECT_EQ(run.trips.front().at("coach"), model);
    }
}

// Serta, a new game's coach, plays every first-run trip above.
INSTANTIATE_TEST_SUITE_P(Models, CoachModel, ::testing::Values("Fortliner", "Travel", "Starcity"));

TEST(AutopilotRuns, TheSameSeedPlaysTheSameTrip) {
    if (kSanitized)
        GTEST_SKIP() << "the debug build's alone";
    std::vector<std::string> lines[2];
    for (auto& runLines : lines) {
        AutopilotRun game;
        const Played run = game.autopilot("--seed 5");
        ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.output;
        for (std::string line : run.lines) {
            // The wall clock is the one thing a machine decides.
            const std::size_t at = line.find("\"wall_seconds\":");
            ASSERT_NE(at, std::string::npos);
            line.erase(at, line.find(',', at) - at);
            runLines.push_back(line);
        }
    }
    ASSERT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[0], lines[1]);
}

TEST(AutopilotRuns, ATripThatCannotBePlayedFailsTheRun) {
    AutopilotRun game;
    // One terminal left: no route can be planned, and no money to buy a second.
    game.prepare({{"25", "0"}, {"Para", "0"}});
    const Played run = game.autopilot("--trips 3");
    EXPECT_EQ(run.outcome.exitCode, 1) << run.outcome.output;
    ASSERT_EQ(run.trips.size(), 1u) << "the run stops at the trip that failed";
    EXPECT_EQ(run.trips[0].at("result"), "stuck");
    EXPECT_NE(run.outcome.output.find("fewer than two terminals"), std::string::npos) << run.outcome.output;
    EXPECT_EQ(game.pref("Para"), "0");

    const CommandOutcome noReport = game.sefer("--autopilot --headless --report /nonexistent/dir/r.jsonl");
    EXPECT_EQ(noReport.exitCode, 1);
    EXPECT_NE(noReport.output.find("cannot write the report"), std::string::npos) << noReport.output;
}

TEST(AutopilotRuns, BesideTheMonkeyASpoiledTripDoesNotEndTheRun) {
    AutopilotRun game;
    game.prepare({{"25", "0"}, {"Para", "0"}});
    const Played run = game.autopilot("--monkey --trips 2");
    EXPECT_EQ(run.outcome.exitCode, 0) << "no money moved, as none should: " << run.outcome.output;
    ASSERT_EQ(run.trips.size(), 2u) << run.outcome.output;
    for (const Fields& trip : run.trips) {
        EXPECT_EQ(trip.at("result"), "stuck");
        EXPECT_EQ(number(trip, "money_before"), 0);
        EXPECT_EQ(number(trip, "money_after"), 0);
    }
    EXPECT_EQ(game.pref("Para"), "0");
}

} // namespace
} // namespace sefer::test
