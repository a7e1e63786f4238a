// The outside formats of the skin folders and the pack list: the file-name rule, the folder a pack name
// is saved in, the reading of a list, and the names that must never become a file.

#include "garage/livery_name.h"
#include "garage/pack_list.h"
#include "garage/skin_folders.h"

#include <gtest/gtest.h>

#include <string>

namespace sefer::test {
namespace {

TEST(LiveryName, FollowsTheDashAndDotRule) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/Skins/Travel/Travel-Ornek.jpg", "Ornek"},
        {"/Skins/Fortliner/Fortliner-Kuzey-2.jpg", "Kuzey"},     // between the first and second '-'
        {"/Skins/Fortliner/Fortliner-Kuzey.yeni.jpg", "Kuzey"},  // cut at the first '.'
        {"/Skins/Serta/Serta-Şahin Turizm.png", "Şahin Turizm"}, // letters and spaces stay
        {"/Skins/Serta/Serta-", ""},                             // a dash at the end names nothing
        {"/Skins/Serta/Serta-.jpg", ""},
        {"/Skins/Serta/Serta-Alfa", "Alfa"}, // no extension needed
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(liveryNameOf(c.path).has_value()) << c.path;
        EXPECT_EQ(*liveryNameOf(c.path), c.name) << c.path;
    }
    EXPECT_FALSE(liveryNameOf("/Skins/Travel/Ornek.jpg").has_value()) << "no '-': no name";
}

TEST(SkinFolders, APackNameChoosesTheFirstModelItNames) {
    const struct {
        const char* name;
        std::string_view folder;
    } cases[] = {
        {"Fortliner-Mavi", "/Skins/Fortliner/"},
        {"Travel-Ornek", "/Skins/Travel/"},
        {"Serta-Kirmizi", "/Skins/Serta/"},
        {"Starcity-Gece", "/Skins/Starcity/"},
        {"FirmalarKisa", "/Skins/Others/"},
        {"Serta-Travel-Karma", "/Skins/Travel/"}, // Travel is tested first
        {"travel-kucuk", "/Skins/Others/"},       // the test is case-sensitive
        {"Starcity-Fortliner", "/Skins/Fortliner/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skins::folderForPackName(c.name), c.folder) << c.name;
}

TEST(PackList, SplitsAtEveryStarKeepingEmptyFieldsAndWhitespace) {
    EXPECT_EQ(splitPackFields("a*b*c*d"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitPackFields("a**b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitPackFields(""), (std::vector<std::string>{""}));
    EXPECT_EQ(splitPackFields(" Travel-A*url\n"), (std::vector<std::string>{" Travel-A", "url\n"}));
}

TEST(PackList, AFaultStopsTheReadingButKeepsWhatCameBefore) {
    SkinTable table;
    EXPECT_FALSE(readPackList("Travel-A*http://x/a.jpg*Serta-B*/sd/b.png", table).has_value());
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(*table.find("Serta-B"), "/sd/b.png");

    // An odd number of fields: the pair before the lone name stays.
    const auto odd = readPackList("Starcity-C*c.jpg*Fortliner-D", table);
    ASSERT_TRUE(odd.has_value());
    EXPECT_NE(odd->find("odd number"), std::string::npos);
    EXPECT_TRUE(table.contains("Starcity-C"));
    EXPECT_FALSE(table.contains("Fortliner-D"));

    // A name already held, from this list or an earlier one, stops it too; the old address stays.
    const auto twice = readPackList("Fortliner-E*e.jpg*Travel-A*other.jpg*Serta-F*f.jpg", table);
    ASSERT_TRUE(twice.has_value());
    EXPECT_NE(twice->find("already"), std::string::npos);
    EXPECT_TRUE(table.contains("Fortliner-E"));
    EXPECT_FALSE(table.contains("Serta-F"));
    EXPECT_EQ(*table.find("Travel-A"), "http://x/a.jpg");
    EXPECT_EQ(table.entries().front().first, "Travel-A") << "entries keep the order they were added in";
}

TEST(PackList, AnAddressWithoutHttpIsADevicePath) {
    EXPECT_EQ(packAddress("http://127.0.0.1/a.jpg"), "http://127.0.0.1/a.jpg");
    EXPECT_EQ(packAddress("https://site/a.jpg"), "https://site/a.jpg");
    EXPECT_EQ(packAddress("/sdcard/Download/liste.txt"), "file:///sdcard/Download/liste.txt");
    EXPECT_EQ(packAddress("HTTP://site/a.jpg"), "file://HTTP://site/a.jpg") << "capitals are not http";
    // A file address typed or listed as such is fetched as it is, not as "file://file:///…".
    EXPECT_EQ(packAddress("file:///home/x/pack.txt"), "file:///home/x/pack.txt");
    EXPECT_EQ(packAddress("FILE:///home/x/pack.txt"), "FILE:///home/x/pack.txt");
    EXPECT_EQ(packAddress("file:/home/x"), "file://file:/home/x") << "not a file address: a path";
    EXPECT_EQ(packAddress("files/pack.txt"), "file://files/pack.txt");
}

TEST(PackName, NamesThatCouldLeaveTheSkinFoldersAreRefused) {
    const std::string longest = "Travel-" + std::string(kMaxPackNameBytes - 7, 'x');
    const struct {
        std::string name;
        bool refused;
    } cases[] = {
        {"Travel-Ornek", false},
        {"Serta-Şahin Turizm", false}, // letters of any language
        {longest, false},              // exactly 100 bytes
        {longest + "x", true},         // 101 bytes
        {"Travel/../../evil", true},   // a separator and ".."
        {"../evil", true},
        {"..", true},
        {"Serta..Mavi", true},            // ".." even without a separator
        {"a\\b", true},                   // the other separator
        {std::string("nul\0x", 5), true}, // NUL
        {"tab\tname", true},
        {"line\nbreak", true},
        {"del\x7f", true},
        {"c1\xc2\x85next", true}, // U+0085, a C1 control
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(packNameProblem(c.name).has_value(), c.refused) << '"' << c.name << '"';
}

} // namespace
} // namespace sefer::test
