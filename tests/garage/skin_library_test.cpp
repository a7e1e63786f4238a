// The custom skin library: what its load makes of the skin folders, in a test scene wired as the start
// scene wires it.

#include "garage/mapper_yonetim.h"
#include "garage/placeholder_texture.h"
#include "garage/skin_files.h"
#include "garage/skin_folder_loader.h"
#include "garage/skin_library.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/media/image_decoder.h"
#include "platform/media/png_writer.h"
#include "platform/render/texture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sefer::test {
namespace {

namespace fs = std::filesystem;
using engine::Rgba;

// Every channel is fully on or off, so two different colours here are 255 apart in at least one
// channel, far beyond the tolerance of near().
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

std::vector<std::string> namesOf(const SkinLibrary::Skins& skins) {
    std::vector<std::string> names;
    for (const auto& t : skins)
        names.push_back(t->name);
    return names;
}

/// The bottom-left texel, the company colour, as 8-bit values.
Rgba cornerOf(const engine::Texture& t) {
    // The cast to 8 bits truncates, so adding 0.5 first rounds to the nearest value: 50.99 becomes
    // 51.49 and then 51. Full intensity gives 255.5, which still truncates to 255.
    const glm::vec4 c = t.getPixel(0, 0) * 255.0f + 0.5f;
    return Rgba{std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a)};
}

// JPEG is lossy, so colours are compared with some slack. The 8-bit channels are promoted to int
// before the subtraction, so 0 - 10 is -10 and does not wrap. Alpha is not compared.
bool near(Rgba a, Rgba b, int tolerance = 10) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

struct SkinLibraryTest : ::testing::Test {
    // Declared before the engine, so it is created first and destroyed last: the folder outlives
    // the application that was given its path.
    TempDir dir{"sefer-skins-"}; // its path holds '-', as a player's home folder may
    engine::Engine engine;

    void SetUp() override {
        engine.log().setEcho(false);
        // The application gets the same root that put() writes below, which is how the library
        // finds the test's files.
        engine.provide(std::make_unique<engine::Application>(engine.log(), dir.path()));
    }
    // The assertion inside writeFile ends only that function. After a failed write the test is
    // marked as failed but runs on.
    void put(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        writeFile(dir.path() / relative, bytes);
    }
    void putLivery(const std::string& relative, Rgba corner, int seed = 0) {
        put(relative, jpegFile(liveryPicture(64, 32, corner, seed)));
    }
    /// Creates the library's object, as the start scene does; its load runs there and then.
    SkinLibrary& load() {
        // Each call adds another object to the active scene, and the files must be on disk before
        // it. Tests that load again keep the reference from their first call and read the new
        // state through it.
        addSkinLibrary(engine.activeScene().createObject("SkinKutuphanesi"));
        return skinLibraryOf(engine);
    }
};

TEST_F(SkinLibraryTest, NoSkinsFolderGivesFourEmptyListsAndNoSignboards) {
    const SkinLibrary& lib = load();
    EXPECT_TRUE(lib.setraSkins.empty());
    EXPECT_TRUE(lib.travegoSkins.empty());
    EXPECT_TRUE(lib.lionscoachSkins.empty());
    EXPECT_TRUE(lib.starlinerSkins.empty());
    EXPECT_EQ(lib.firmalarUzun, nullptr);
    EXPECT_EQ(lib.firmalarKisa, nullptr);
}

TEST_F(SkinLibraryTest, EachModelFolderFillsItsListInFileNameOrderWithNamesByTheRule) {
    // Guards the test's own premise: a rule that looked for the '-' in the whole path instead of
    // the file name would cut inside the directory name, and the names expected below would not
    // come out.
    ASSERT_NE(dir.path().string().find('-'), std::string::npos) << "the data directory should hold a '-'";
    // Beta is written before Alfa, so a list in order of creation would fail the check.
    putLivery("Skins/Serta/Serta-Beta.jpg", kBlue);
    putLivery("Skins/Serta/Serta-Alfa.jpg", kRed);
    put("Skins/Travel/Travel-Ornek.png", pngFile(liveryPicture(48, 40, kGreen)));
    // The name runs from the first '-' to the next '-' or '.', so this file and the one below both
    // give "Kuzey". Equal names stay as two entries.
    putLivery("Skins/Fortliner/Fortliner-Kuzey.yeni.jpg", kRed);
    putLivery("Skins/Fortliner/Fortliner-Kuzey-2.jpg", kYellow);
    putLivery("Skins/Starcity/Isimsiz.jpg", kRed);      // no '-': an entry without a name
    putLivery("Skins/Serta/alt/Serta-Gizli.jpg", kRed); // sub-folders are not visited

    const SkinLibrary& lib = load();
    EXPECT_EQ(namesOf(lib.setraSkins), (std::vector<std::string>{"Alfa", "Beta"}));
    EXPECT_EQ(namesOf(lib.travegoSkins), (std::vector<std::string>{"Ornek"}));
    EXPECT_EQ(namesOf(lib.lionscoachSkins), (std::vector<std::string>{"Kuzey", "Kuzey"}));
    EXPECT_EQ(namesOf(lib.starlinerSkins), (std::vector<std::string>{""}));
    EXPECT_TRUE(engine.log().contains("Isimsiz.jpg has no '-'"));

    // "Kuzey-2" sorts before "Kuzey.yeni" ('-' < '.'), which the corner colours tell apart.
    EXPECT_TRUE(near(cornerOf(*lib.lionscoachSkins[0]), kYellow));
    EXPECT_TRUE(near(cornerOf(*lib.lionscoachSkins[1]), kRed));
    for (const auto& t : lib.setraSkins) {
        EXPECT_TRUE(t->isCompressed());
        EXPECT_FALSE(t->mipmaps());
        EXPECT_EQ(t->width(), 64);
        EXPECT_EQ(t->height(), 32);
    }
    // A size unlike the 64 × 32 of the JPEG files shows that the texture takes its width from its
    // own picture.
    EXPECT_EQ(lib.travegoSkins[0]->width(), 48);
    EXPECT_TRUE(near(cornerOf(*lib.travegoSkins[0]), kGreen));
}

TEST_F(SkinLibraryTest, AFileInPlaceOfAFolderGivesNothing) {
    // A regular file sits where the model's folder would be. Its list must stay empty without
    // keeping the other folders from loading.
    put("Skins/Starcity", {1, 2, 3});
    putLivery("Skins/Travel/Travel-Ornek.jpg", kRed);
    const SkinLibrary& lib = load();
    EXPECT_TRUE(lib.starlinerSkins.empty());
    EXPECT_EQ(lib.travegoSkins.size(), 1u);
}

TEST_F(SkinLibraryTest, AnUnreadableFileStillGivesItsEntryWithACheckerAndALogLine) {
    // Starts as a JPEG does but holds no picture, so looking at the first bytes alone would not
    // reject it.
    put("Skins/Travel/Travel-Bozuk.jpg",
        {0xFF, 0xD8, 0xFF, 0xE0, 'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'g'});
    put("Skins/Travel/Travel-Dev.png", engine::test::pngClaimingSize(9000, 9000)); // over the size limit
    putLivery("Skins/Travel/Travel-Iyi.jpg", kBlue);
    // Over the input limit: refused from its size, never read (a sparse file costs no disk).
    put("Skins/Travel/Travel-Koca.jpg", {});
    // Grows the empty file to one byte over the limit, the smallest size that must be refused.
    fs::resize_file(dir.path() / "Skins/Travel/Travel-Koca.jpg", engine::kMaxImageInputBytes + 1);

    const SkinLibrary& lib = load();
    // Stops the test if an entry is missing, because the fixed indexes 0 to 3 are used below. Bad
    // files keep their place in the file name order, so index 2 is the good picture.
    ASSERT_EQ(namesOf(lib.travegoSkins), (std::vector<std::string>{"Bozuk", "Dev", "Iyi", "Koca"}));
    for (int i : {0, 1, 3}) {
        const engine::Texture& t = *lib.travegoSkins[i];
        EXPECT_EQ(t.width(), kPlaceholderSize) << t.name;
        // Magenta and black squares: the top-left square is magenta, the one to its right black.
        EXPECT_TRUE(near(cornerOf(t), Rgba{0, 0, 0, 255}, 2)) << t.name;
        // Texel rows count from the bottom, unlike the rows of an image, so the last row is the
        // top one. In the next line x = kPlaceholderSquare is the first texel of the second
        // square.
        const glm::vec4 topLeft = t.getPixel(0, kPlaceholderSize - 1);
        const glm::vec4 next = t.getPixel(kPlaceholderSquare, kPlaceholderSize - 1);
        EXPECT_EQ(topLeft, glm::vec4(1, 0, 1, 1)) << t.name;
        EXPECT_EQ(next, glm::vec4(0, 0, 0, 1)) << t.name;
    }
    EXPECT_TRUE(near(cornerOf(*lib.travegoSkins[2]), kBlue));
    // The count must be exactly one for each bad file, so a repeated log line fails as well as a
    // missing one.
    for (const char* file : {"Travel-Bozuk.jpg", "Travel-Dev.png", "Travel-Koca.jpg"})
        EXPECT_EQ(engine.log().count(std::string(file) + " is not a picture"), 1u) << file;
    EXPECT_FALSE(engine.log().contains("Travel-Iyi.jpg is not a picture"));
}

TEST_F(SkinLibraryTest, SignboardsComeOnlyFromOthersAndStayUntilReplaced) {
    putLivery("Skins/Others/FirmalarUzun.jpg", kBlue);
    putLivery("Skins/Others/FirmalarKisa-1.jpg", kGreen);
    putLivery("Skins/Others/FirmalarKisa-2.jpg", kYellow); // listed last: it wins
    putLivery("Skins/Others/Diger.jpg", kRed);             // read and ignored
    putLivery("Skins/Fortliner/Fortliner-FirmalarUzun.jpg", kRed);

    SkinLibrary& lib = load();
    ASSERT_NE(lib.firmalarUzun, nullptr);
    ASSERT_NE(lib.firmalarKisa, nullptr);
    EXPECT_TRUE(near(cornerOf(*lib.firmalarUzun), kBlue)) << "a model folder's file never replaces it";
    EXPECT_TRUE(near(cornerOf(*lib.firmalarKisa), kYellow));
    EXPECT_EQ(namesOf(lib.lionscoachSkins), (std::vector<std::string>{"FirmalarUzun"}));

    // Re-entering the start scene with the signboard files gone keeps the textures loaded before.
    const auto uzun = lib.firmalarUzun;
    fs::remove_all(dir.path() / "Skins/Others");
    load();
    // Compares the pointers, not the colours: the texture must be the very one from the first
    // load, not an equal copy.
    EXPECT_EQ(lib.firmalarUzun, uzun);

    // The folder was removed above, so writing this file creates it again.
    putLivery("Skins/Others/FirmalarUzunFirmalarKisa.jpg", kGreen); // holds both: sets both
    load();
    EXPECT_TRUE(near(cornerOf(*lib.firmalarUzun), kGreen));
    // One file matching both names yields one texture, which both signboards share.
    EXPECT_EQ(lib.firmalarUzun, lib.firmalarKisa);
}

TEST_F(SkinLibraryTest, LoadingAgainReplacesTheListsInsteadOfAddingToThem) {
    putLivery("Skins/Serta/Serta-Alfa.jpg", kRed);
    SkinLibrary& lib = load();
    ASSERT_EQ(lib.setraSkins.size(), 1u);
    putLivery("Skins/Serta/Serta-Beta.jpg", kBlue);
    // The second load sees Alfa again along with the new Beta. Appending would give Alfa, Alfa,
    // Beta.
    load();
    EXPECT_EQ(namesOf(lib.setraSkins), (std::vector<std::string>{"Alfa", "Beta"}));
    // Removing a file checks the other direction: an entry whose file is gone must not survive the
    // next load.
    fs::remove(dir.path() / "Skins/Serta/Serta-Alfa.jpg");
    load();
    EXPECT_EQ(namesOf(lib.setraSkins), (std::vector<std::string>{"Beta"}));
}

// The workers may finish in any order; the lists must not show it.
TEST_F(SkinLibraryTest, ParallelLoadGivesExactlyTheListsOfALoadOnOneThread) {
    const char* folders[] = {"Fortliner", "Travel", "Serta", "Starcity", "Others"};
    // Forty files over five folders make eight in each. The number goes into the name, the colour
    // and the seed, so entries that changed places would show in the names or the blocks. The red
    // value ends at 39 * 6 = 234 and the blue at 21, both within 8 bits.
    for (int i = 0; i < 40; ++i) {
        const std::string folder = folders[i % 5];
        const std::string file = "Skins/" + folder + "/" + folder + "-Firma" + std::to_string(i) + ".jpg";
        // True for 4, 13, 22 and 31, which fall in Others, Starcity, Serta and Travel. These are
        // the four placeholders counted at the end, so a broken file in Others counts too.
        if (i % 9 == 4)
            put(file, {0x89, 'P', 'N', 'G'}); // broken
        else
            putLivery(file, Rgba{std::uint8_t(i * 6), 80, std::uint8_t(255 - i * 6), 255}, i);
    }
    // The numbered files in Others hold neither signboard name, so this is the only one that sets
    // a signboard here.
    putLivery("Skins/Others/FirmalarKisa.jpg", kGreen);

    // The load on one thread is the reference that the other thread counts are compared with.
    const SkinFolderContents one = loadSkinFolders(dir.path().string(), engine.log(), 1);
    for (unsigned threads : {0u, 3u, 16u}) {
        const SkinFolderContents many = loadSkinFolders(dir.path().string(), engine.log(), threads);
        EXPECT_EQ(many.placeholders, one.placeholders);
        for (std::size_t m = 0; m < one.models.size(); ++m) {
            // A fatal check, since the loop below indexes both lists by the length of the
            // reference list.
            ASSERT_EQ(namesOf(many.models[m]), namesOf(one.models[m])) << "threads " << threads;
            for (std::size_t k = 0; k < one.models[m].size(); ++k)
                EXPECT_EQ(many.models[m][k]->compressedBlocks(), one.models[m][k]->compressedBlocks());
        }
        ASSERT_NE(many.firmalarKisa, nullptr);
        // Compressed blocks are compared exactly, with no tolerance: the thread count must not
        // change a single byte.
        EXPECT_EQ(many.firmalarKisa->compressedBlocks(), one.firmalarKisa->compressedBlocks());
    }
    EXPECT_EQ(one.placeholders, 4u);
    // Broken files keep an entry in their list, so a model folder has eight entries whether or not
    // one of its files is broken.
    EXPECT_EQ(one.models[0].size(), 8u);
}

} // namespace
} // namespace sefer::test
