// A saved game edited by hand keeps the player's money and game: whole numbers typed as texts read as
// numbers, other values of the wrong type are reported and left, and a first-run mark that is wrong or
// gone never starts a new game of 100 TL over the player's keys.

#include "platform/prefs/memory_preference_store.h"
#include "state/first_run.h"
#include "state/hand_edits.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sefer::test {
namespace {

using engine::PreferenceValue;

struct HandEdit {
    const char* what;
    std::vector<engine::PreferenceEntry> stored;
    /// What the game reads afterwards, key by key (as stored, type included).
    std::vector<engine::PreferenceEntry> expected;
    std::size_t warnings;
};

class HandEditTest : public ::testing::TestWithParam<HandEdit> {};

TEST_P(HandEditTest, KeepsThePlayersGame) {
    engine::MemoryPreferenceStore prefs;
    for (const auto& entry : GetParam().stored)
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    prefs.setString(entry.key, v);
                else
                    prefs.setInt(entry.key, v);
            },
            entry.value);
    engine::test::QuietLog log;

    settleHandEdits(prefs, log);
    ilkGirisHazirla(prefs); // a missing mark is written; nothing the player has is replaced
    EXPECT_FALSE(ilkGirisHazirla(prefs)) << "the first run happens at most once";

    for (const auto& entry : GetParam().expected) {
        SCOPED_TRACE(entry.key);
        const PreferenceValue* value = prefs.find(entry.key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, entry.value);
    }
    const auto lines = engine::test::linesAtLeast(log, engine::LogLevel::Warning, "PREFS");
    EXPECT_EQ(lines.size(), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    State, HandEditTest,
    ::testing::Values(
        HandEdit{
            "MoneyAsANumberText", {{"IlkGiris", 1}, {"Para", std::string("40000")}}, {{"Para", 40000}}, 1},
        HandEdit{"MoneyAsAnEmptyText",
                 {{"IlkGiris", 1}, {"Para", std::string("")}},
                 {{"Para", std::string("")}},
                 1},
        HandEdit{"MarkAsAText",
                 {{"IlkGiris", std::string("1")}, {"Para", 40000}},
                 {{"IlkGiris", 1}, {"Para", 40000}},
                 1},
        HandEdit{"MarkAsAWord",
                 {{"IlkGiris", std::string("evet")}, {"Para", 40000}},
                 {{"IlkGiris", std::string("evet")}, {"Para", 40000}},
                 1},
        HandEdit{"MarkDeleted",
                 {{"Para", 40000}, {"Serta", 0}, {"Travel", 1}, {"Otobus", std::string("Travel")}},
                 {{"Para", 40000},
                  {"Serta", 0},
                  {"Travel", 1},
                  {"Otobus", std::string("Travel")},
                  {"IlkGiris", 1},
                  {"34", 1}},
                 1},
        HandEdit{"CoachAsANumber",
                 {{"IlkGiris", 1}, {"Para", 5}, {"Otobus", 3}},
                 {{"Para", 5}, {"Otobus", 3}},
                 1}),
    [](const ::testing::TestParamInfo<HandEdit>& info) { return std::string(info.param.what); });

// The game's own keys (settings, the starter companies' mark) are there before the first menu: they are
// no player's game, and a new one starts beside them.
TEST(HandEdits, TheGamesOwnKeysDoNotStopANewGame) {
    engine::MemoryPreferenceStore prefs;
    prefs.setInt("BaslangicFirmalari", 1);
    prefs.setInt("AyarAnaSes", 80);
    engine::test::QuietLog log;
    settleHandEdits(prefs, log);
    EXPECT_TRUE(engine::test::linesAtLeast(log, engine::LogLevel::Warning).empty());
    EXPECT_TRUE(ilkGirisHazirla(prefs));
    EXPECT_EQ(prefs.getInt("Para"), 100);
    EXPECT_EQ(prefs.getInt("AyarAnaSes"), 80);
}

} // namespace
} // namespace sefer::test
