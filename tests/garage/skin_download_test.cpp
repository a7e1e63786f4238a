// The skin pack download through the real skin screen of the real game: pack lists and images served by
// a local HTTP server or read from device paths, the ten-second judgement, the start scene that reloads
// the library, and the names and pictures that must not be saved.

#include "garage/skin_files.h"
#include "garage/skin_library.h"
#include "garage/skin_start_scene.h"
#include "garage/skin_yonetim.h"
#include "platform/app/application.h"
#include "platform/media/image_decoder.h"
#include "platform/media/png_writer.h"
#include "platform/net/http_client.h"
#include "platform/net/local_http_server.h"
#include "platform/render/texture.h"
#include "platform/ui/input_field.h"
#include "state/menu_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sefer::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::Rgba;

// Drives the skin screen as a player would: a test puts bodies on the local server, types the
// address of a list, taps download and then inspects the scene, the saved files, the log and the
// server's hit counts. Two clocks are kept apart: downloadsFinish() lets real time pass with
// zero-length frames, and judge() then advances simulated time past the decision. A list is a flat
// row of names and addresses separated by '*', and the part of a name before the hyphen selects
// its folder. The server answers on its own threads, so the maps it shares with the tests are
// guarded by a mutex.
constexpr Rgba kTeal{0, 160, 160, 255};
constexpr Rgba kOrange{250, 140, 20, 255};
// 41,943,040 bytes, more than the client accepts for one body.
constexpr std::size_t kFortyMiB = std::size_t(40) << 20;

// Copies by range, so zero bytes inside a picture are kept.
std::string text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The declaration order matters: the mutex, the maps and the counter stand before the server, so
// they still exist while the server stops and its last handlers finish.
struct SkinDownload : ::testing::Test {
    std::mutex mutex;
    std::map<std::string, std::string> bodies; ///< served at /f/<name> and, held back, at /hold/<name>
    std::map<std::string, int> hits;
    // Atomic because the hold route raises it on a server thread without taking the mutex.
    std::atomic<int> holdArrivals{0};
    engine::testing::LocalHttpServer server;
    // The game goes first: its HTTP client closes the connections it keeps alive, so the server's stop
    // need not wait them out; the stop then releases any answer still held back.
    Scenario s;
    // Bound to the scenario above, so it must stay declared after it.
    scenario::ScenarioDriver& d = s.driver();

    void SetUp() override {
        // Must come before a successful judgement opens the start scene, since the tests read the
        // library that this scene loads.
        useStartSceneWithSkinLibrary(s.engine().catalogue());
        httplib::Server& routes = server.routes();
        routes.Get(R"(/f/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req.matches[1].str(), res);
        });
        routes.Get(R"(/hold/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the wait, so a test that sees the count knows the request has arrived
            // and has no answer yet.
            ++holdArrivals;
            // Waits until the test releases it, for at most 30 seconds of real time. The body is
            // looked up afterwards.
            server.hold(30s);
            serve(req.matches[1].str(), res);
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Streams the body under a declared length instead of building it in memory. Pieces
            // are at most 65,536 bytes, so the full body would take 640 calls.
            res.set_content_provider(kFortyMiB, "image/jpeg",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         const std::string chunk(std::min<std::size_t>(length, 1 << 16), 'x');
                                         (void)offset;
                                         // Returns false once the client has closed the
                                         // connection, which ends the stream early.
                                         return sink.write(chunk.data(), chunk.size());
                                     });
        });
        // Started after the routes are registered, so no request can meet a server without them.
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(d.open(scenes::SkinEkrani));
    }

    void serve(const std::string& name, httplib::Response& res) {
        const std::lock_guard lock(mutex);
        // Counts before the lookup, so requests that end in 404 are counted too.
        ++hits[name];
        auto it = bodies.find(name);
        if (it == bodies.end()) {
            res.status = 404;
            return;
        }
        // Lists and pictures get the same neutral content type, so the game has to judge a body by
        // its bytes.
        res.set_content(it->second, "application/octet-stream");
    }
    // Replaces an earlier body of the same name, which lets a loop serve a new list at one
    // address.
    void put(const std::string& name, const std::string& body) {
        const std::lock_guard lock(mutex);
        bodies[name] = body;
    }
    void putImage(const std::string& name, const std::vector<std::uint8_t>& bytes) { put(name, text(bytes)); }
    int hitsOf(const std::string& name) {
        const std::lock_guard lock(mutex);
        // A name that was not requested gives 0, as the map creates the missing entry.
        return hits[name];
    }
    std::string url(const std::string& name) { return server.url("/f/" + name); }

    // Looks the screen up on each call, because opening the scene again makes a new one. The skin
    // screen must be active: after a successful judgement there is none to find.
    SkinYonetim& screen() { return *s.engine().activeScene().findObjectOfType<SkinYonetim>(); }
    engine::ui::InputField& field() {
        return *d.findAnywhere("UrlAlani")->getComponent<engine::ui::InputField>();
    }
    // A missing label becomes readable text in the failure message.
    std::string uyari() { return d.label("Uyari").value_or("<no label>"); }
    fs::path skins() { return s.dataDir() / "Skins"; }

    /// Types the address into the emptied field and taps the download button (one frame runs).
    void press(const std::string& address) {
        field().setText("");
        // A failed ASSERT here leaves press() but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(d.type("UrlAlani", address));
        ASSERT_TRUE(d.press("IndirButonu"));
    }
    /// Runs frames that take no simulated time until `done` holds: transfers finish in real time, and
    /// the judgement must not come closer meanwhile.
    bool settle(const std::function<bool()>& done) {
        // The limit is in real time, so a transfer that hangs gives false after 30 seconds and
        // does not block the run.
        const auto limit = std::chrono::steady_clock::now() + 30s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            // A step of zero length still delivers finished transfers but leaves the ten-second
            // count where it is.
            s.engine().step(0.0f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // One wait covers a list and its pictures: the check runs between frames, and by then the
    // frame that handled the list has queued the pictures.
    bool downloadsFinish() {
        return settle([this] { return s.engine().get<engine::HttpClient>().pending() == 0; });
    }
    /// From just after the press to just after the judgement.
    void judge() { d.wait(SkinYonetim::kKararSuresi + 0.1); }

    /// The saved file is a JPEG of the picture's size.
    void expectSavedJpeg(const fs::path& file, int width, int height) {
        ASSERT_TRUE(fs::exists(file)) << file;
        std::ifstream in(file, std::ios::binary);
        // Zeroed, so a file shorter than three bytes fails the comparison below.
        unsigned char magic[3] = {};
        in.read(reinterpret_cast<char*>(magic), 3);
        // A JPEG starts with FF D8. Decoding alone would not tell, since a PNG kept under a .jpg
        // name decodes as well.
        EXPECT_EQ(magic[0], 0xFF);
        EXPECT_EQ(magic[1], 0xD8);
        const engine::DecodeResult decoded = engine::decodeImageFile(file);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.image->width, width);
        EXPECT_EQ(decoded.image->height, height);
    }
    // A failed judgement stays on the skin screen, shows the failure text, takes the waiting cover
    // away and empties the address field.
    void expectJudgedFailed() {
        EXPECT_EQ(d.sceneIndex(), scenes::SkinEkrani);
        EXPECT_EQ(uyari(), SkinYonetim::kBasarisiz);
        EXPECT_FALSE(d.isActive("EkranKoruyucu"));
        EXPECT_EQ(field().text(), "");
    }
};

TEST_F(SkinDownload, APackFromTheNetworkIsSavedAndTheStartSceneLoadsIt) {
    putImage("mavi.jpg", jpegFile(liveryPicture(128, 64, kTeal)));
    putImage("kisa.png", pngFile(liveryPicture(96, 32, kOrange)));
    // Two pairs: a name with a model prefix, and one without a hyphen, which is filed under
    // Others.
    put("liste.txt", "Fortliner-Mavi*" + url("mavi.jpg") + "*FirmalarKisa*" + url("kisa.png"));

    press(url("liste.txt"));
    EXPECT_EQ(uyari(), "Lütfen bekleyiniz...");
    EXPECT_TRUE(d.isActive("EkranKoruyucu"));
    ASSERT_TRUE(downloadsFinish());
    expectSavedJpeg(skins() / "Fortliner/Fortliner-Mavi.jpg", 128, 64);
    expectSavedJpeg(skins() / "Others/FirmalarKisa.jpg", 96, 32); // a PNG arrives, a JPEG is kept

    // The first wait ends at about 9.9 seconds and the next at about 10.1, one on each side of the
    // judgement.
    d.wait(SkinYonetim::kKararSuresi - 0.1);
    EXPECT_EQ(d.sceneIndex(), scenes::SkinEkrani) << "no judgement before ten seconds";
    EXPECT_TRUE(d.isActive("EkranKoruyucu"));
    d.wait(0.2);
    ASSERT_EQ(d.sceneIndex(), scenes::Baslangic);
    const SkinLibrary& lib = skinLibraryOf(s.engine());
    ASSERT_EQ(lib.lionscoachSkins.size(), 1u);
    // The library drops the prefix: Fortliner-Mavi.jpg is listed as "Mavi".
    EXPECT_EQ(lib.lionscoachSkins[0]->name, "Mavi");
    ASSERT_NE(lib.firmalarKisa, nullptr);
    const glm::vec4 corner = lib.firmalarKisa->getPixel(0, 0) * 255.0f;
    // The picture has been through JPEG, which is lossy, so each channel may be off by up to 12 of
    // 255.
    EXPECT_NEAR(corner.r, kOrange.r, 12);
    EXPECT_NEAR(corner.g, kOrange.g, 12);
    EXPECT_NEAR(corner.b, kOrange.b, 12);
}

TEST_F(SkinDownload, AListThatCannotBeFetchedIsJudgedFailed) {
    engine::testing::LocalHttpServer closed;
    // Started just to obtain a port and then stopped, so that nothing listens at that address.
    ASSERT_TRUE(closed.start());
    const std::string refusedPort = closed.url("/liste.txt");
    closed.stop();
    // A good list, so the capitals case below fails because of its scheme: its address differs
    // from the working one just in "HTTP" for "http".
    put("liste.txt", "Travel-A*" + url("a.jpg"));

    const struct {
        const char* what;
        std::string address;
    } cases[] = {
        {"HTTP 404", url("yok.txt")},
        {"refused port", refusedPort},
        {"unresolvable name", "http://sefer-liste.invalid/liste.txt"},
        {"missing device file", "/yok/boyle/bir/liste.txt"},
        {"scheme in capitals", "HTTP" + url("liste.txt").substr(4)}, // gets file:// in front
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opens a new screen for each case, which clears the flag, so a failure seen below belongs
        // to this case.
        ASSERT_TRUE(d.open(scenes::SkinEkrani));
        press(c.address);
        ASSERT_TRUE(downloadsFinish());
        EXPECT_TRUE(screen().basarisiz);
        judge();
        expectJudgedFailed();
    }
    // The good list was not read in any of the cases, or its picture would have been requested.
    EXPECT_EQ(hitsOf("a.jpg"), 0);
}

TEST_F(SkinDownload, AListReadFromADevicePathFetchesDevicePaths) {
    // The folder name has a space and a letter outside ASCII, and the paths are typed and listed
    // without any encoding.
    const fs::path folder = s.dataDir().parent_path() / (s.dataDir().filename().string() + " İndirilenler");
    writeFile(folder / "gece resmi.png", pngFile(liveryPicture(40, 24, kTeal)));
    writeFile(folder / "uzun.jpg", jpegFile(liveryPicture(80, 20, kOrange)));
    const std::string list = "Starcity-Gece*" + (folder / "gece resmi.png").string() + "*FirmalarUzun*" +
                             (folder / "uzun.jpg").string();
    writeFile(folder / "skin listesi.txt", std::vector<std::uint8_t>(list.begin(), list.end()));

    press((folder / "skin listesi.txt").string());
    ASSERT_TRUE(downloadsFinish());
    // Read before judge(), which leaves this screen.
    EXPECT_FALSE(screen().basarisiz);
    expectSavedJpeg(skins() / "Starcity/Starcity-Gece.jpg", 40, 24);
    expectSavedJpeg(skins() / "Others/FirmalarUzun.jpg", 80, 20);
    judge();
    ASSERT_EQ(d.sceneIndex(), scenes::Baslangic);
    const SkinLibrary& lib = skinLibraryOf(s.engine());
    // Names starting with "Starcity" are loaded into starlinerSkins.
    ASSERT_EQ(lib.starlinerSkins.size(), 1u);
    EXPECT_EQ(lib.starlinerSkins[0]->name, "Gece");
    EXPECT_NE(lib.firmalarUzun, nullptr);
    fs::remove_all(folder);
}

TEST_F(SkinDownload, ATypedFileAddressIsFetchedAsTyped) {
    const fs::path folder = s.dataDir().parent_path() / (s.dataDir().filename().string() + " dosya");
    writeFile(folder / "gece.png", pngFile(liveryPicture(40, 24, kTeal)));
    // The scheme is written out in the picture's address too, so both the typed and the listed
    // address have to be taken as they are.
    const std::string list = "Starcity-Gece*file://" + (folder / "gece.png").string();
    writeFile(folder / "liste.txt", std::vector<std::uint8_t>(list.begin(), list.end()));

    press("file://" + (folder / "liste.txt").string()); // not "file://file://…"
    ASSERT_TRUE(downloadsFinish());
    EXPECT_FALSE(screen().basarisiz);
    expectSavedJpeg(skins() / "Starcity/Starcity-Gece.jpg", 40, 24);
    fs::remove_all(folder);
}

// Names come from whoever wrote the list: none may put a file anywhere but into a skin folder.
TEST_F(SkinDownload, HostileNamesWriteNoFileAndCountAsFailedRequests) {
    putImage("iyi.jpg", jpegFile(liveryPicture(32, 32, kTeal)));
    const std::string image = url("iyi.jpg");
    // Path steps, a backslash, control characters and a name that is too long. The explicit length
    // of 16 keeps the zero byte: ten characters, the zero and five more. The byte pair c2 9b is a
    // single control character in UTF-8.
    const std::string hostile[] = {
        "../kacak",
        "Travel/../../../kacak",
        "Serta\\..\\kacak",
        std::string("Fortliner-\0kacak", 16),
        "Travel-tab\tkacak",
        "Serta-\x1b[31mkacak",
        "Starcity-\xc2\x9bkacak",
        "Travel-" + std::string(94, 'k'), // 101 bytes
    };
    std::string list;
    // Gives eight pairs that share one picture address, with no separator in front of the first.
    for (const std::string& name : hostile)
        list += (list.empty() ? "" : "*") + name + "*" + image;
    put("kotu.txt", list);

    press(url("kotu.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_EQ(hitsOf("iyi.jpg"), 0) << "refused before anything is fetched";
    EXPECT_TRUE(screen().basarisiz);
    judge();
    expectJudgedFailed();
    EXPECT_TRUE(filesBelow(skins()).empty());
    // One log line per name shows that each was refused on its own account, not the list as a
    // whole.
    EXPECT_EQ(s.engine().log().count("pack entry refused"), std::size(hostile));

    // The longest name allowed is saved; the refused entries of the first press are refused again.
    const std::string longest = "Travel-" + std::string(93, 'k'); // 100 bytes
    // Seven bytes of prefix and 93 of 'k' make exactly 100, one less than the refused name.
    put("iyi.txt", longest + "*" + image);
    press(url("iyi.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_FALSE(screen().basarisiz) << "the last request to finish was the good one";
    EXPECT_EQ(filesBelow(skins()), (std::vector<std::string>{"Travel/" + longest + ".jpg"}));
    for (const std::string& file : filesBelow(s.dataDir()))
        EXPECT_EQ(file.find("kacak"), std::string::npos) << file;
    // Looks at the direct entries of the folder above the data directory as well, where a name
    // with ".." steps could have ended up.
    for (const fs::directory_entry& entry : fs::directory_iterator(s.dataDir().parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("kacak"), std::string::npos) << entry.path();
}

TEST_F(SkinDownload, PicturesTheDecoderRefusesOrOversizedBodiesAreFailedRequests) {
    // A file whose header claims 81 million pixels, to be refused for its size.
    putImage("dev.png", engine::test::pngClaimingSize(9000, 9000));
    // Arrives with status 200, so the failure has to come from the decoder and not from the
    // transfer.
    put("bozuk.jpg", "<html>bir hata oldu</html>");
    const struct {
        const char* what;
        std::string address;
        const char* logged;
    } cases[] = {
        {"over the picture size limit", url("dev.png"), "is not a picture the game can read"},
        {"not a picture", url("bozuk.jpg"), "is not a picture the game can read"},
        {"a 40 MiB body", server.url("/big"), "body larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each round: the old screen would already hold "Serta-Dev" in its table and
        // fetch nothing.
        ASSERT_TRUE(d.open(scenes::SkinEkrani));
        // Cleared so that the message found below was written in this round.
        s.engine().log().clear();
        put("liste.txt", std::string("Serta-Dev*") + c.address);
        press(url("liste.txt"));
        ASSERT_TRUE(downloadsFinish());
        judge();
        expectJudgedFailed();
        EXPECT_TRUE(s.engine().log().contains(c.logged));
        EXPECT_TRUE(filesBelow(skins()).empty());
    }
}

TEST_F(SkinDownload, AnImageSlowerThanTheJudgementIsNotSaved) {
    putImage("hizli.jpg", jpegFile(liveryPicture(32, 32, kTeal)));
    putImage("yavas.jpg", jpegFile(liveryPicture(32, 32, kOrange)));
    put("liste.txt",
        "Fortliner-Hizli*" + url("hizli.jpg") + "*Fortliner-Yavas*" + server.url("/hold/yavas.jpg"));

    press(url("liste.txt"));
    auto& http = s.engine().get<engine::HttpClient>();
    // Both conditions are needed. One pending request could still be the list itself, and an
    // arrival at the hold route does not say that the fast picture is done.
    ASSERT_TRUE(settle([&] { return holdArrivals == 1 && http.pending() == 1; }));
    judge();
    ASSERT_EQ(d.sceneIndex(), scenes::Baslangic) << "judged by the requests finished so far";
    EXPECT_EQ(skinLibraryOf(s.engine()).lionscoachSkins.size(), 1u);

    server.release();
    // Real time for the released answer to travel; the frames after it give the game the chance to
    // handle it, and still no second file may appear.
    std::this_thread::sleep_for(200ms);
    d.frames(10);
    EXPECT_EQ(filesBelow(skins()), (std::vector<std::string>{"Fortliner/Fortliner-Hizli.jpg"}));
}

// With no request finished by the judgement, the flag is what it was before the press.
TEST_F(SkinDownload, AListSlowerThanTheJudgementLeavesTheFlagAsItWas) {
    put("liste.txt", "Travel-A*" + url("a.jpg"));
    // A 404 first, to leave the flag set for the second press.
    press(url("yok.txt"));
    ASSERT_TRUE(downloadsFinish());
    judge();
    expectJudgedFailed();

    press(server.url("/hold/liste.txt"));
    ASSERT_TRUE(settle([&] { return holdArrivals == 1; }));
    judge();
    // The held list has not finished, so the failure of the first press decides again.
    expectJudgedFailed();

    ASSERT_TRUE(d.open(scenes::SkinEkrani)); // a new visit starts with the flag clear
    press(server.url("/hold/liste.txt"));
    // The counter runs on over the whole test: this is the second held request.
    ASSERT_TRUE(settle([&] { return holdArrivals == 2; }));
    judge();
    // No request has finished and the flag is clear, which counts as success.
    EXPECT_EQ(d.sceneIndex(), scenes::Baslangic);
}

TEST_F(SkinDownload, AFailedImageFollowedByALaterSuccessIsJudgedASuccess) {
    putImage("gec.jpg", jpegFile(liveryPicture(32, 32, kTeal)));
    put("liste.txt", "Serta-Kirik*" + url("yok.jpg") + "*Serta-Gec*" + server.url("/hold/gec.jpg"));

    press(url("liste.txt"));
    auto& http = s.engine().get<engine::HttpClient>();
    // One request left and one arrival at the hold route mean that the list and the 404 are both
    // done.
    ASSERT_TRUE(settle([&] { return holdArrivals == 1 && http.pending() == 1; }));
    EXPECT_TRUE(screen().basarisiz) << "the 404 finished last so far";
    server.release();
    ASSERT_TRUE(downloadsFinish());
    // Each finished request overwrites the flag, so the late success hides the earlier 404.
    EXPECT_FALSE(screen().basarisiz);
    judge();
    EXPECT_EQ(d.sceneIndex(), scenes::Baslangic);
    EXPECT_EQ(filesBelow(skins()), (std::vector<std::string>{"Serta/Serta-Gec.jpg"}));
}

TEST_F(SkinDownload, AMalformedListOrARepeatedNameStartsNoDownload) {
    putImage("a.jpg", jpegFile(liveryPicture(32, 32, kTeal)));
    // Two names for one address: both are fetched, so repetition is decided by name and not by
    // address.
    put("iki.txt", "Travel-A*" + url("a.jpg") + "*Serta-B*" + url("a.jpg"));
    press(url("iki.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_EQ(hitsOf("a.jpg"), 2);

    press(url("iki.txt")); // same list, same screen: its names are already in the table
    ASSERT_TRUE(downloadsFinish());
    // Still 2, as the second press started no picture download.
    EXPECT_EQ(hitsOf("a.jpg"), 2);
    EXPECT_TRUE(s.engine().log().contains("'Travel-A' is already in the table"));

    // Three fields: the last name has no address to go with it.
    put("tek.txt", "Starcity-C*" + url("a.jpg") + "*Fortliner-Yalniz");
    press(url("tek.txt"));
    ASSERT_TRUE(downloadsFinish());
    // Starcity-C is in the table but was not fetched, so requests start after the whole list has
    // been read.
    EXPECT_EQ(hitsOf("a.jpg"), 2);
    EXPECT_TRUE(screen().skinler.contains("Starcity-C")) << "pairs before the fault stay";
    EXPECT_FALSE(screen().skinler.contains("Fortliner-Yalniz"));
    EXPECT_FALSE(screen().basarisiz) << "the list itself arrived";
    judge();
    EXPECT_EQ(d.sceneIndex(), scenes::Baslangic);
}

TEST_F(SkinDownload, TheClearButtonEmptiesTheMessageAndTheField) {
    // Brings up the failure message, and the half-typed address below fills the field, so the
    // button has both to clear.
    press(url("yok.txt"));
    ASSERT_TRUE(downloadsFinish());
    judge();
    ASSERT_EQ(uyari(), SkinYonetim::kBasarisiz);
    ASSERT_TRUE(d.type("UrlAlani", "http://yarim"));
    ASSERT_TRUE(d.press("TemizleButonu"));
    EXPECT_EQ(uyari(), "");
    EXPECT_EQ(field().text(), "");
}

TEST_F(SkinDownload, TheVideoButtonOpensOnlyWebAddresses) {
    auto& app = s.engine().get<engine::Application>();
    std::vector<std::string> opened;
    // Replaces the system's opener with a recorder, so the test opens no browser.
    app.setUrlOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    ASSERT_TRUE(d.press("VideoButonu"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], screen().videoAdres);
    // A result of 0 from rfind with start 0 means that the text begins with the prefix.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);

    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", ""}) {
        screen().videoAdres = address;
        ASSERT_TRUE(d.press("VideoButonu"));
        // The count stays at the one opening from before the loop; the four refusals show up in
        // the log instead.
        EXPECT_EQ(opened.size(), 1u) << address;
    }
    EXPECT_EQ(s.engine().log().count("is not an http or https address"), 4u);
}

TEST_F(SkinDownload, TheScreenRunsAtSixtyFramesAndItsBackButtonOpensTheMainMenu) {
    auto& app = s.engine().get<engine::Application>();
    // SetUp has already opened the screen once, so the rate is changed and the screen opened again
    // to show that opening it sets 60.
    app.setTargetFrameRate(30);
    ASSERT_TRUE(d.open(scenes::SkinEkrani));
    EXPECT_EQ(app.targetFrameRate(), 60);
    ASSERT_TRUE(d.press(controls::GeriButonu));
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
}

/// Keeps files of this process below `bytes` for the scope, as a nearly full disk does; a write past it
/// fails (EFBIG) instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Done before the limit is lowered, because the default action of this signal ends the
        // process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Starts from the saved values and lowers the soft limit alone; with the hard limit
        // untouched the destructor may raise it again. The limit holds for the whole process,
        // download threads included.
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Undoes the two changes in reverse order, so the signal is still ignored for as long as the
    // low limit holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// Reads the bytes unformatted, so whitespace is kept; a file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The disk fills up half-way through a livery: the player's livery of that name stays as it was, and no
// partial file is left for the library to show as a placeholder.
TEST_F(SkinDownload, ALiveryThatCannotBeWrittenWholeLeavesTheOldOneWhole) {
    const fs::path old = skins() / "Travel/Travel-Ornek.jpg";
    const std::vector<std::uint8_t> oldBytes = jpegFile(liveryPicture(32, 32, kOrange));
    // The livery that has to survive, saved under the same name the list will use.
    writeFile(old, oldBytes);
    putImage("yeni.png", pngFile(liveryPicture(512, 512, kTeal, 7))); // its JPEG is well over 4 KiB
    put("liste.txt", "Travel-Ornek*" + url("yeni.png"));

    {
        // The block keeps the limit in force until the download has finished and lifts it before
        // the checks and the second attempt.
        const FileSizeLimit nearlyFull(4096);
        ASSERT_TRUE(nearlyFull.set());
        press(url("liste.txt"));
        ASSERT_TRUE(downloadsFinish());
    }
    EXPECT_TRUE(screen().basarisiz);
    EXPECT_TRUE(s.engine().log().contains("livery 'Travel-Ornek' not saved: cannot write"));
    EXPECT_EQ(bytesOf(old), oldBytes);
    EXPECT_EQ(filesBelow(skins()), (std::vector<std::string>{"Travel/Travel-Ornek.jpg"}))
        << "no partial file";

    // With room again the same list replaces it whole.
    ASSERT_TRUE(d.open(scenes::SkinEkrani));
    // The screen was opened anew for this, since the old one already has "Travel-Ornek" in its
    // table and would not fetch it again.
    press(url("liste.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_FALSE(screen().basarisiz);
    expectSavedJpeg(old, 512, 512);
    EXPECT_EQ(filesBelow(skins()), (std::vector<std::string>{"Travel/Travel-Ornek.jpg"}));
}

// Links planted in the skin folders: a livery link is replaced by the livery, its target untouched; a
// model folder that is a link is not written through at all.
TEST_F(SkinDownload, SymbolicLinksInTheSkinFoldersAreNeverFollowed) {
    const fs::path outside = s.dataDir().parent_path() / (s.dataDir().filename().string() + " disari");
    fs::create_directories(outside);
    const std::vector<std::uint8_t> precious = {'d', 'o', 'k', 'u', 'n', 'm', 'a'};
    writeFile(outside / "hedef.txt", precious);
    fs::create_directories(skins() / "Travel");
    // A link in place of the livery file, pointing to a file outside the skin folders.
    fs::create_symlink(outside / "hedef.txt", skins() / "Travel/Travel-Ornek.jpg");
    // A link in place of a whole model folder; a livery written through it would appear in
    // `outside`.
    fs::create_symlink(outside, skins() / "Serta");
    putImage("a.jpg", jpegFile(liveryPicture(48, 16, kTeal)));
    put("liste.txt", "Travel-Ornek*" + url("a.jpg") + "*Serta-Kacak*" + url("a.jpg"));

    press(url("liste.txt"));
    ASSERT_TRUE(downloadsFinish());
    // The link itself has been replaced by a regular file, which is why its target can keep its
    // bytes.
    EXPECT_FALSE(fs::is_symlink(skins() / "Travel/Travel-Ornek.jpg"));
    expectSavedJpeg(skins() / "Travel/Travel-Ornek.jpg", 48, 16);
    EXPECT_TRUE(s.engine().log().contains("Serta is a symbolic link, which is not followed"));
    EXPECT_EQ(bytesOf(outside / "hedef.txt"), precious);
    // Shows that the Serta livery did not arrive through the folder link.
    EXPECT_EQ(filesBelow(outside), (std::vector<std::string>{"hedef.txt"}));
    fs::remove_all(outside);
}

TEST_F(SkinDownload, AListPastTheBoundsIsRefusedWholeAndJudgedFailed) {
    putImage("a.jpg", jpegFile(liveryPicture(32, 32, kTeal)));
    // Set on the live screen, so it lasts as long as this screen does; the test does not open
    // another.
    screen().limits.maxEntries = 3;
    put("dort.txt", "Travel-A*" + url("a.jpg") + "*Travel-B*" + url("a.jpg") + "*Travel-C*" + url("a.jpg") +
                        "*Travel-D*" + url("a.jpg"));
    press(url("dort.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_EQ(hitsOf("a.jpg"), 0);
    // Nothing is kept from a list over the bound, unlike a malformed one, whose leading pairs stay
    // in the table.
    EXPECT_EQ(screen().skinler.size(), 0u);
    EXPECT_TRUE(s.engine().log().contains("it holds 4 entries, more than the 3 a pack may have"));
    judge();
    expectJudgedFailed();

    // Three fit; a second list of two more would pass the bound with the three held.
    put("uc.txt", "Travel-A*" + url("a.jpg") + "*Travel-B*" + url("a.jpg") + "*Travel-C*" + url("a.jpg"));
    put("iki.txt", "Serta-E*" + url("a.jpg") + "*Serta-F*" + url("a.jpg"));
    // The failed judgement left the same screen open with an empty table, so three entries just
    // fit.
    press(url("uc.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_EQ(filesBelow(skins()).size(), 3u);
    // Two entries are within the bound on their own, but 3 + 2 = 5 is over it.
    press(url("iki.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_TRUE(s.engine().log().contains("beside the 3 this screen already holds"));
    EXPECT_TRUE(screen().basarisiz);
}

TEST_F(SkinDownload, APackStopsSavingOnceItHasWrittenItsShare) {
    // The picture as served. The budget below is measured at the quality the game saves with,
    // because the share counts the re-encoded files. At 1,500 bytes each it would be 3,100: two
    // files make 3,000 and a third would make 4,500.
    const std::vector<std::uint8_t> jpeg = jpegFile(liveryPicture(64, 64, kTeal, 3));
    putImage("a.jpg", jpeg);
    // Room for two re-encoded liveries of this picture, not three.
    screen().limits.maxBytes =
        2 * jpegFile(liveryPicture(64, 64, kTeal, 3), SkinYonetim::kJpegKalitesi).size() + 100;
    // Three names for one picture, so the saved files are equal in size and it does not matter
    // which two come first.
    put("liste.txt", "Serta-A*" + url("a.jpg") + "*Serta-B*" + url("a.jpg") + "*Serta-C*" + url("a.jpg"));
    press(url("liste.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_EQ(filesBelow(skins()).size(), 2u);
    EXPECT_EQ(s.engine().log().count("the pack has written what one pack may"), 1u);
}

// A list "file" that is a pipe (or a device) fails at once and leaves the download thread free.
TEST_F(SkinDownload, AListThatIsAPipeFailsAndLaterDownloadsStillRun) {
    const fs::path fifo = s.dataDir().parent_path() / (s.dataDir().filename().string() + " boru");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait without
    // end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    press(fifo.string());
    ASSERT_TRUE(downloadsFinish());
    EXPECT_TRUE(screen().basarisiz);
    EXPECT_TRUE(s.engine().log().contains("not a regular file"));
    fs::remove(fifo);

    // A normal download on the same screen afterwards proves that the thread was not left waiting
    // on the pipe.
    putImage("a.jpg", jpegFile(liveryPicture(32, 32, kTeal)));
    put("liste.txt", "Fortliner-A*" + url("a.jpg"));
    press(url("liste.txt"));
    ASSERT_TRUE(downloadsFinish());
    EXPECT_FALSE(screen().basarisiz);
    EXPECT_EQ(filesBelow(skins()), (std::vector<std::string>{"Fortliner/Fortliner-A.jpg"}));
}

} // namespace
} // namespace sefer::test
