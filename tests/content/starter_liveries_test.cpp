// The starter companies: written into empty skin folders on the first start, read by the library and
// listed on the company screen; never written twice, never over a player's file.

#include "content/starter_liveries.h"
#include "garage/skin_files.h"
#include "garage/skin_library.h"
#include "platform/render/texture.h"
#include "state/coach_models.h"
#include "state/extra_keys.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sefer::test {
namespace {

std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t liveryFiles(const std::filesystem::path& dataDir) {
    std::size_t count = 0;
    for (const std::string& file : filesBelow(dataDir / "Skins"))
        count += file.find("Others") == std::string::npos;
    return count;
}

TEST(StarterCompanies, AFreshGameGetsEveryCompanyOnEveryModelInItsColour) {
    Scenario s;
    s.bootToMenu();
    const auto& companies = content::starterCompanies();
    ASSERT_GE(companies.size(), 5u);
    const SkinLibrary& library = skinLibraryOf(s.engine());
    for (const CoachModel& model : coachModels()) {
        const SkinLibrary::Skins& list = *library.listOf(model.name);
        ASSERT_EQ(list.size(), companies.size()) << model.name;
        for (const content::StarterCompany& company : companies) {
            const auto found = std::find_if(list.begin(), list.end(),
                                            [&](const auto& t) { return t->name == company.name; });
            ASSERT_NE(found, list.end()) << model.name << " lacks " << company.name;
            // The painters take the company colour from the bottom-left pixel, after the JPEG file and
            // the block compression.
            const glm::vec4 corner = (*found)->getPixel(0, 0);
            EXPECT_NEAR(corner.r * 255, company.ground.r, 6) << company.name;
            EXPECT_NEAR(corner.g * 255, company.ground.g, 6) << company.name;
            EXPECT_NEAR(corner.b * 255, company.ground.b, 6) << company.name;
        }
    }
    EXPECT_EQ(s.driver().prefInt(keys::own::BaslangicFirmalari), 1);

    // The company screen lists them for the selected coach.
    s.driver().setPref("Otobus", "Travel");
    ASSERT_TRUE(s.driver().open(scenes::FirmaSecimi));
    const engine::GameObject* content = s.driver().findAnywhere("Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->children().size(), companies.size());
}

TEST(StarterCompanies, APlayerWhoDeletesThemKeepsThemDeleted) {
    Scenario s;
    s.bootToMenu();
    ASSERT_EQ(liveryFiles(s.dataDir()), 4 * content::starterCompanies().size());
    std::filesystem::remove_all(s.dataDir() / "Skins");
    s.restart();
    s.bootToMenu();
    EXPECT_EQ(liveryFiles(s.dataDir()), 0u);
    EXPECT_TRUE(skinLibraryOf(s.engine()).setraSkins.empty());
}

// A first start stopped after 9 of the files (killed, or out of room) leaves the set marked as begun:
// the next start writes the rest and leaves the 9 as they are; once the set is whole a livery the player
// deletes stays deleted.
TEST(StarterCompanies, AnInterruptedFirstStartIsFinishedByTheNext) {
    Scenario s;
    s.bootToMenu();
    const std::vector<std::string> all = filesBelow(s.dataDir() / "Skins");
    ASSERT_EQ(all.size(), 4 * content::starterCompanies().size());
    std::vector<std::vector<std::uint8_t>> kept;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto path = s.dataDir() / "Skins" / all[i];
        if (i < 9)
            kept.push_back(readAll(path));
        else
            std::filesystem::remove(path);
    }
    ASSERT_TRUE(s.driver().setPref(keys::own::BaslangicFirmalari, "2"));
    s.restart();
    s.bootToMenu();
    EXPECT_EQ(filesBelow(s.dataDir() / "Skins"), all);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(readAll(s.dataDir() / "Skins" / all[i]), kept[i]) << all[i];
    EXPECT_EQ(s.driver().prefInt(keys::own::BaslangicFirmalari), 1);
    EXPECT_EQ(skinLibraryOf(s.engine()).setraSkins.size(), content::starterCompanies().size());

    std::filesystem::remove(s.dataDir() / "Skins" / all[20]);
    s.restart();
    s.bootToMenu();
    EXPECT_EQ(filesBelow(s.dataDir() / "Skins").size(), all.size() - 1) << "a deleted livery stays deleted";
    EXPECT_FALSE(std::filesystem::exists(s.dataDir() / "Skins" / all[20]));
}

TEST(StarterCompanies, APlayersOwnLiveryIsLeftAloneAndNoStarterJoinsIt) {
    Scenario s;
    // The player's file even bears a starter company's name: it must stay byte for byte.
    const auto own = s.dataDir() / "Skins/Serta/Serta-Poyrazkaya Turizm.jpg";
    writeFile(own, jpegFile(liveryPicture(64, 32, engine::Rgba{10, 200, 30, 255})));
    const auto before = readAll(own);
    s.bootToMenu();
    EXPECT_EQ(readAll(own), before);
    EXPECT_EQ(liveryFiles(s.dataDir()), 1u);
    EXPECT_EQ(s.driver().prefInt(keys::own::BaslangicFirmalari), 1);
}

TEST(StarterCompanies, ASignboardInOthersIsNoLiveryAndStaysAsItIs) {
    Scenario s;
    const auto board = s.dataDir() / "Skins/Others/FirmalarUzun.jpg";
    writeFile(board, jpegFile(liveryPicture(64, 32, engine::Rgba{1, 2, 3, 255})));
    const auto before = readAll(board);
    s.bootToMenu();
    EXPECT_EQ(readAll(board), before);
    EXPECT_EQ(liveryFiles(s.dataDir()), 4 * content::starterCompanies().size());
}

} // namespace
} // namespace sefer::test
