// The compressed-livery cache under the skin library's load: a hit skips decoding and gives the same
// texture, a changed file misses, a damaged or foreign entry is never trusted and is written again, a
// cache that cannot be written costs nothing but time, entries of removed files go, and the lists come
// out exactly as without the cache. Also the scaling down of liveries larger than the coaches show.

#include "garage/livery_cache.h"
#include "garage/skin_files.h"
#include "garage/skin_folder_loader.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sefer::test {
namespace {

namespace fs = std::filesystem;
using engine::Rgba;

class LiveryCacheTest : public ::testing::Test {
protected:
    TempDir data{"sefer-skins-"};
    TempDir cacheRoot{"sefer-cache-"};
    engine::Log log;

    void SetUp() override { log.setEcho(false); }

    fs::path livery(const std::string& name, Rgba corner, int seed = 0, int width = 64, int height = 32) {
        fs::path path = data.path() / "Skins/Serta" / name;
        writeFile(path, jpegFile(liveryPicture(width, height, corner, seed)));
        return path;
    }
    SkinFolderContents load(unsigned threads = 0) {
        return loadSkinFolders(data.path().string(), log, {threads, cacheRoot.path(), nullptr});
    }
    fs::path entryOf(const fs::path& file) const {
        return cacheRoot.path() / "liveries" / LiveryCache::entryName(file.string());
    }
};

std::vector<std::vector<std::uint8_t>> blocksOf(const SkinFolderContents& c) {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& list : c.models)
        for (const auto& t : list)
            out.push_back(t->compressedBlocks());
    return out;
}

std::vector<std::string> namesOf(const SkinFolderContents& c) {
    std::vector<std::string> out;
    for (const auto& list : c.models)
        for (const auto& t : list)
            out.push_back(t->name);
    return out;
}

TEST_F(LiveryCacheTest, ASecondLoadTakesEveryLiveryFromTheCacheWithTheSameTexels) {
    for (int i = 0; i < 6; ++i)
        livery("Serta-Firma" + std::to_string(i) + ".jpg", Rgba{std::uint8_t(40 * i), 90, 200, 255}, i);
    const SkinFolderContents cold = load();
    EXPECT_EQ(cold.cacheHits, 0u);
    EXPECT_EQ(filesBelow(cacheRoot.path()).size(), 6u);

    const SkinFolderContents warm = load();
    EXPECT_EQ(warm.cacheHits, 6u);
    EXPECT_EQ(namesOf(warm), namesOf(cold));
    EXPECT_EQ(blocksOf(warm), blocksOf(cold));
    ASSERT_EQ(warm.models[2].size(), 6u);
    EXPECT_TRUE(warm.models[2][0]->isCompressed());
    EXPECT_FALSE(warm.models[2][0]->mipmaps());
}

// The lists without a cache, with a cold cache and with a warm one: same names, same order, same texels.
TEST_F(LiveryCacheTest, TheListsAreTheSameWithoutTheCacheColdAndWarm) {
    const char* folders[] = {"Fortliner", "Travel", "Serta", "Starcity"};
    for (int i = 0; i < 16; ++i) {
        const std::string folder = folders[i % 4];
        writeFile(data.path() / "Skins" / folder / (folder + "-F" + std::to_string(15 - i) + ".jpg"),
                  jpegFile(liveryPicture(48, 24, Rgba{std::uint8_t(i * 15), 60, 90, 255}, i)));
    }
    writeFile(data.path() / "Skins/Travel/Travel-Bozuk.jpg", {0xFF, 0xD8, 0xFF, 0x00});
    const SkinFolderContents plain = loadSkinFolders(data.path().string(), log, 1);
    const SkinFolderContents cold = load(3);
    const SkinFolderContents warm = load(5);
    EXPECT_EQ(warm.cacheHits, 16u) << "the broken file is not cached";
    for (const SkinFolderContents* c : {&cold, &warm}) {
        EXPECT_EQ(namesOf(*c), namesOf(plain));
        EXPECT_EQ(blocksOf(*c), blocksOf(plain));
        EXPECT_EQ(c->placeholders, 1u);
    }
}

TEST_F(LiveryCacheTest, AFileThatChangesIsDecodedAgain) {
    const engine::Image picture = liveryPicture(64, 32, Rgba{120, 120, 120, 255});
    std::vector<std::uint8_t> jpeg = jpegFile(picture);
    const fs::path file = data.path() / "Skins/Serta/Serta-Alfa.jpg";
    writeFile(file, jpeg);
    const SkinFolderContents first = load();
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    // The same size, name and time, another picture (a coarser quantisation step): only the bytes tell.
    for (std::size_t i = 0; i + 5 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB) {
            jpeg[i + 5] = std::uint8_t(jpeg[i + 5] + 40);
            break;
        }
    writeFile(file, jpeg);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const SkinFolderContents changed = load();
    EXPECT_EQ(changed.cacheHits, 0u);
    EXPECT_NE(blocksOf(changed), blocksOf(first));
    EXPECT_EQ(blocksOf(changed), blocksOf(loadSkinFolders(data.path().string(), log, 1)));
    EXPECT_EQ(load().cacheHits, 1u) << "the entry was written again for the new picture";

    // A newer time alone is a miss too.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_EQ(load().cacheHits, 0u);
}

// Each row damages the one entry in its own way; the load must decode the file, show the right picture
// and write a good entry in its place.
TEST_F(LiveryCacheTest, ADamagedOrForeignEntryIsIgnoredAndWrittenAgain) {
    const fs::path file = livery("Serta-Alfa.jpg", Rgba{0, 200, 0, 255});
    const SkinFolderContents reference = load();
    const fs::path entry = entryOf(file);
    ASSERT_TRUE(fs::exists(entry));
    std::vector<char> good(fs::file_size(entry));
    std::ifstream(entry, std::ios::binary).read(good.data(), std::streamsize(good.size()));

    const struct {
        const char* what;
        void (*damage)(std::vector<char>&);
    } rows[] = {
        {"cut short in the blocks", [](std::vector<char>& b) { b.resize(b.size() - 9); }},
        {"cut short in the header", [](std::vector<char>& b) { b.resize(20); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"a flipped block bit", [](std::vector<char>& b) { b.back() ^= 0x10; }},
        {"another magic", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"bytes after the blocks", [](std::vector<char>& b) { b.push_back(0); }},
        {"a larger picture size", [](std::vector<char>& b) { b[48] = char(b[48] + 4); }},
        {"not ours at all", [](std::vector<char>& b) { b.assign(4096, 'z'); }},
    };
    for (const auto& row : rows) {
        std::vector<char> bytes = good;
        row.damage(bytes);
        std::ofstream(entry, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
        const SkinFolderContents loaded = load();
        EXPECT_EQ(loaded.cacheHits, 0u) << row.what;
        EXPECT_EQ(blocksOf(loaded), blocksOf(reference)) << row.what;
        EXPECT_EQ(fs::file_size(entry), good.size()) << row.what << ": written again";
        EXPECT_EQ(load().cacheHits, 1u) << row.what;
    }
}

// An entry written by the earlier encoder is whole and matches its file, but its blocks are not what this
// game makes of the file: it must be made again, not shown. The same entry under the current format is
// taken, so it is the format alone that turns it away.
TEST_F(LiveryCacheTest, AnEntryOfTheEarlierEncoderIsRebuiltNotRead) {
    const fs::path file = livery("Serta-Alfa.jpg", Rgba{0, 200, 0, 255});
    const SkinFolderContents reference = load();
    const fs::path entry = entryOf(file);
    std::vector<char> good(fs::file_size(entry));
    std::ifstream(entry, std::ios::binary).read(good.data(), std::streamsize(good.size()));

    constexpr std::size_t kFormatAt = 8, kPayloadHashAt = 64, kHeaderBytes = 72;
    const std::size_t blocksAt = kHeaderBytes + file.string().size();
    ASSERT_GT(good.size(), blocksAt);
    const auto forged = [&](std::uint32_t format) {
        // Black blocks in place of the real ones, with their own payload hash: a well-formed entry.
        std::vector<char> bytes = good;
        std::fill(bytes.begin() + std::ptrdiff_t(blocksAt), bytes.end(), '\0');
        const std::vector<std::uint8_t> blocks(bytes.size() - blocksAt, 0);
        const std::uint64_t hash = contentHash(blocks);
        std::memcpy(bytes.data() + kFormatAt, &format, sizeof format);
        std::memcpy(bytes.data() + kPayloadHashAt, &hash, sizeof hash);
        std::ofstream(entry, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
    };

    forged(1);
    const SkinFolderContents rebuilt = load();
    EXPECT_EQ(rebuilt.cacheHits, 0u);
    EXPECT_EQ(blocksOf(rebuilt), blocksOf(reference));
    std::vector<char> now(fs::file_size(entry));
    std::ifstream(entry, std::ios::binary).read(now.data(), std::streamsize(now.size()));
    EXPECT_EQ(now, good) << "the entry is written again by the current encoder";
    EXPECT_EQ(load().cacheHits, 1u);

    std::uint32_t current = 0;
    std::memcpy(&current, good.data() + kFormatAt, sizeof current);
    forged(current);
    const SkinFolderContents taken = load();
    EXPECT_EQ(taken.cacheHits, 1u);
    EXPECT_LT(taken.models[2][0]->getPixel(0, 0).g, 0.1f) << "the forged black blocks are shown";
}

TEST_F(LiveryCacheTest, AnEntryOfAnotherFileIsNotTakenForThisOne) {
    const fs::path alfa = livery("Serta-Alfa.jpg", Rgba{200, 0, 0, 255}, 1);
    const fs::path beta = livery("Serta-Beta.jpg", Rgba{0, 0, 200, 255}, 2);
    load();
    // Beta's entry under Alfa's name: the path inside it tells them apart.
    fs::copy_file(entryOf(beta), entryOf(alfa), fs::copy_options::overwrite_existing);
    const SkinFolderContents loaded = load();
    EXPECT_EQ(loaded.cacheHits, 1u);
    EXPECT_GT(loaded.models[2][0]->getPixel(0, 0).r, 0.6f);
}

TEST_F(LiveryCacheTest, ACacheThatCannotBeWrittenStillLoadsEveryLivery) {
    for (int i = 0; i < 3; ++i)
        livery("Serta-F" + std::to_string(i) + ".jpg", Rgba{90, 90, std::uint8_t(60 * i), 255}, i);
    // A file where the cache's folder should be: nothing can be made there, whoever runs the test.
    writeFile(cacheRoot.path() / "liveries", {'x'});
    const SkinFolderContents loaded = load();
    EXPECT_EQ(loaded.models[2].size(), 3u);
    EXPECT_EQ(loaded.placeholders, 0u);
    EXPECT_EQ(loaded.cacheHits, 0u);
    EXPECT_TRUE(log.contains("the livery cache is not kept"));
    EXPECT_EQ(filesBelow(cacheRoot.path()), (std::vector<std::string>{"liveries"}));
}

TEST_F(LiveryCacheTest, EntriesOfFilesNoLongerInTheSkinFoldersAreRemoved) {
    const fs::path alfa = livery("Serta-Alfa.jpg", Rgba{200, 0, 0, 255}, 1);
    const fs::path beta = livery("Serta-Beta.jpg", Rgba{0, 0, 200, 255}, 2);
    load();
    writeFile(cacheRoot.path() / "liveries/stray.bc1", {'s'});
    fs::remove(beta);
    load();
    EXPECT_EQ(filesBelow(cacheRoot.path() / "liveries"),
              (std::vector<std::string>{LiveryCache::entryName(alfa.string())}));
}

// Wherever the cache directory is put, it is never inside the skin folders, where it would be listed
// as liveries.
TEST_F(LiveryCacheTest, ACacheInsideTheSkinFoldersIsRefused) {
    livery("Serta-Alfa.jpg", Rgba{200, 0, 0, 255});
    const fs::path inside = data.path() / "Skins";
    for (int round = 0; round < 2; ++round) {
        const SkinFolderContents loaded = loadSkinFolders(data.path().string(), log, {0, inside, nullptr});
        EXPECT_EQ(loaded.models[2].size(), 1u);
        EXPECT_EQ(loaded.models[3].size() + loaded.models[0].size() + loaded.models[1].size(), 0u);
    }
    EXPECT_EQ(filesBelow(data.path()), (std::vector<std::string>{"Skins/Serta/Serta-Alfa.jpg"}));
    EXPECT_TRUE(log.contains("lies inside the skin folders"));
}

// Nothing below the data directory is read through a link: a linked file (a secret elsewhere, a picture
// elsewhere) and a linked model folder give no livery and a line each, while the real files load; a
// 0-byte file is a placeholder.
TEST_F(LiveryCacheTest, LinksInTheSkinFoldersAreNeverFollowed) {
    TempDir outside{"sefer-outside-"};
    const fs::path picture = outside.path() / "Travel-Disari.jpg";
    writeFile(picture, jpegFile(liveryPicture(64, 32, Rgba{0, 0, 250, 255})));
    writeFile(outside.path() / "Travel-Sirlar.jpg", {'g', 'i', 'z', 'l', 'i'});
    livery("Serta-Gercek.jpg", Rgba{200, 0, 0, 255});
    writeFile(data.path() / "Skins/Serta/Serta-Bos.jpg", {});
    fs::create_symlink(picture, data.path() / "Skins/Serta/Serta-Bagli.jpg");
    fs::create_symlink("/etc/passwd", data.path() / "Skins/Serta/Serta-Parola.jpg");
    fs::create_directories(data.path() / "Skins");
    fs::create_directory_symlink(outside.path(), data.path() / "Skins/Travel");

    const SkinFolderContents loaded = load();
    ASSERT_EQ(loaded.models[2].size(), 2u) << "the real file and the empty one";
    EXPECT_EQ(loaded.models[2][0]->name, "Bos");
    EXPECT_EQ(loaded.models[2][1]->name, "Gercek");
    EXPECT_EQ(loaded.placeholders, 1u) << "only the empty file";
    EXPECT_TRUE(loaded.models[1].empty()) << "nothing read through the linked folder";
    EXPECT_TRUE(log.contains("Serta-Bagli.jpg is a symbolic link, which is not followed"));
    EXPECT_TRUE(log.contains("Serta-Parola.jpg is a symbolic link, which is not followed"));
    EXPECT_TRUE(log.contains("Skins/Travel is a symbolic link, which is not followed"));
}

// A cache folder of the data directory that is a link to elsewhere is not written through, and pruning
// never removes a file through a link; the liveries still load.
TEST_F(LiveryCacheTest, ALinkedCacheFolderIsNeitherWrittenNorPrunedThrough) {
    TempDir outside{"sefer-outside-"};
    writeFile(outside.path() / "liveries/baskasinin.bc1", {'x'});
    livery("Serta-Alfa.jpg", Rgba{200, 0, 0, 255});
    fs::create_directory_symlink(outside.path(), data.path() / "cache");
    for (const fs::path& cache : {data.path() / "cache", data.path() / "cache/liveries/.."}) {
        SCOPED_TRACE(cache.string());
        log.clear();
        const SkinFolderContents loaded = loadSkinFolders(data.path().string(), log, {0, cache, nullptr});
        EXPECT_EQ(loaded.models[2].size(), 1u);
        EXPECT_EQ(loaded.placeholders, 0u);
        EXPECT_TRUE(log.contains("the livery cache is not kept"));
        EXPECT_EQ(filesBelow(outside.path()), (std::vector<std::string>{"liveries/baskasinin.bc1"}));
    }
    fs::remove(data.path() / "cache");
    fs::create_directories(data.path() / "cache");
    fs::create_directory_symlink(outside.path() / "liveries", data.path() / "cache/liveries");
    loadSkinFolders(data.path().string(), log, {0, data.path() / "cache", nullptr});
    EXPECT_EQ(filesBelow(outside.path()), (std::vector<std::string>{"liveries/baskasinin.bc1"}));
}

// The coaches draw a livery no larger than kMaxLiverySide; a bigger file is scaled down, aspect kept,
// with a line in the log, from the file and from the cache alike.
TEST_F(LiveryCacheTest, ALiveryLargerThanTheCoachesShowIsScaledDown) {
    const int big = kMaxLiverySide * 2 + 8;
    const fs::path file = livery("Serta-Buyuk.jpg", Rgba{250, 30, 30, 255}, 3, big, big / 2);
    livery("Serta-Kucuk.jpg", Rgba{30, 30, 250, 255}, 4, 256, 128);
    for (int round = 0; round < 2; ++round) {
        log.clear();
        const SkinFolderContents loaded = load();
        EXPECT_EQ(loaded.cacheHits, std::size_t(round * 2));
        ASSERT_EQ(loaded.models[2].size(), 2u);
        const auto& scaled = loaded.models[2][0];
        EXPECT_EQ(scaled->width(), kMaxLiverySide);
        EXPECT_EQ(scaled->height(), kMaxLiverySide / 2);
        EXPECT_GT(scaled->getPixel(1, 1).r, 0.8f) << "the corner colour survives the scaling";
        EXPECT_EQ(loaded.models[2][1]->width(), 256) << "a small livery keeps its size";
        EXPECT_TRUE(log.contains(file.string() + " is " + std::to_string(big) + " x " +
                                 std::to_string(big / 2) +
                                 ", larger than the coaches show: scaled to 2048 x 1024"));
    }
}

} // namespace
} // namespace sefer::test
