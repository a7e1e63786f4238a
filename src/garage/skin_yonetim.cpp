/*
 * Downloads a pack of liveries and files them as JPEGs. A press starts the list routine and a
 * timer side by side; the list routine then starts one routine per table entry, and each of those
 * fetches, decodes and saves its own image. The routines report to the timer only through
 * basarisiz, which a later outcome overwrites. The image routines started by one list also draw on
 * one byte budget.
 */
#include "garage/skin_yonetim.h"

#include "garage/skin_folders.h"
#include "platform/app/application.h"
#include "platform/app/file_below.h"
#include "platform/core/engine.h"
#include "platform/media/image_decoder.h"
#include "platform/media/jpeg_encoder.h"
#include "platform/net/http_client.h"
#include "platform/render/texture.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "state/scene_indices.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace sefer {
namespace {

/// "/Skins/Travel/" as the folder names {"Skins", "Travel"}.
std::vector<std::string> folderNames(std::string_view folder) {
    std::vector<std::string> names;
    for (std::size_t from = 0; from < folder.size();) {
        // Without a further '/', find gives npos and min turns it into the folder's length, so a
        // last name with no slash after it is still taken. In "/Skins/Travel/" the slash at 0
        // yields no name, then 1 to 6 gives "Skins" and 7 to 13 gives "Travel".
        const std::size_t slash = std::min(folder.find('/', from), folder.size());
        if (slash > from)
            names.emplace_back(folder.substr(from, slash - from));
        from = slash + 1;
    }
    return names;
}

} // namespace

void SkinYonetim::awake() {
    if (auto* app = engine().find<engine::Application>())
        app->setTargetFrameRate(60);
}

std::shared_ptr<engine::HttpRequest> SkinYonetim::fetch(const std::string& address) {
    if (auto* client = engine().find<engine::HttpClient>())
        return client->get(address);
    engine().log().error("SKINS", "no HttpClient service: " + address + " cannot be fetched");
    // The routines treat null like a request that failed, so a missing service ends in the failure
    // message too.
    return nullptr;
}

void SkinYonetim::SkinPaketiIndir() {
    startRoutine(paketListesi(packAddress(url ? url->text() : std::string())));
    if (uyari)
        uyari->text = kBekleyiniz;
    if (ekranKoruyucu)
        ekranKoruyucu->setActive(true);
    // The timer does not wait for the downloads: it judges by what basarisiz holds when it fires.
    invoke(
        "PaketIndi", [this] { PaketIndi(); }, kKararSuresi);
}

// The address is taken by value because the routine outlives the call that starts it; a reference
// to the caller's temporary would dangle after the first wait.
engine::Routine SkinYonetim::paketListesi(std::string address) {
    const std::shared_ptr<engine::HttpRequest> request = fetch(address);
    if (request)
        co_await engine::until(request);
    if (!request || !request->succeeded()) {
        basarisiz = true;
        co_return;
    }
    const std::string text = request->text();
    // A list past the bounds asks for more work than any pack needs: refused whole, and judged a failure.
    if (const auto tooLong = packListSizeProblem(text, skinler.size(), limits.maxEntries)) {
        engine().log().warning("SKINS", "pack list " + address + " refused: " + *tooLong +
                                            "; no livery of it is downloaded");
        basarisiz = true;
        co_return;
    }
    // The list's arrival counts as a success until an image routine says otherwise.
    basarisiz = false;
    if (const auto fault = readPackList(text, skinler)) {
        engine().log().warning("SKINS", "pack list " + address + " is malformed: " + *fault +
                                            "; no livery of it is downloaded");
        co_return;
    }
    // Held by shared_ptr because this routine ends before the image routines do; the counter lives
    // until the last of them lets go.
    const Budget budget = std::make_shared<std::uint64_t>(limits.maxBytes);
    // Walks the whole table, which keeps earlier names, so a second press on the same screen
    // fetches those again as well.
    for (const SkinTable::Entry& entry : skinler.entries())
        startRoutine(skinIndir(entry.first, packAddress(entry.second), budget));
}

engine::Routine SkinYonetim::skinIndir(std::string name, std::string address, Budget budget) {
    // A name that could leave the skin folders is refused before anything is fetched; it counts as a
    // failed request at the moment the list arrived.
    if (const auto problem = packNameProblem(name)) {
        engine().log().warning("SKINS", "pack entry refused, " + *problem + ": nothing is saved for it");
        basarisiz = true;
        co_return;
    }
    const std::shared_ptr<engine::HttpRequest> request = fetch(address);
    if (request)
        co_await engine::until(request);
    if (!request || !request->succeeded()) {
        basarisiz = true;
        co_return;
    }
    // The decoder checks the input size and the picture size before it allocates anything.
    engine::DecodeResult decoded = engine::decodeImage(request->body());
    if (!decoded.ok()) {
        engine().log().warning("SKINS", "image of '" + name + "' from " + address +
                                            " is not a picture the game can read: " + decoded.error);
        basarisiz = true;
        co_return;
    }
    const std::shared_ptr<engine::Texture> texture = engine::Texture::fromImage(std::move(*decoded.image));
    // Overwrites the flag in both directions: a livery that is saved clears a failure left by one
    // that finished before it.
    basarisiz = !save(name, *texture, budget.get());
}

bool SkinYonetim::SkinKaydet(const std::string& name, const engine::Texture& texture) {
    return save(name, texture, nullptr);
}

bool SkinYonetim::save(const std::string& name, const engine::Texture& texture, std::uint64_t* budget) {
    // Checked here as well as in skinIndir because SkinKaydet comes straight to this method, and
    // the name becomes part of a file path below.
    if (const auto problem = packNameProblem(name)) {
        engine().log().warning("SKINS", "livery not saved, " + *problem);
        return false;
    }
    const auto* app = engine().find<engine::Application>();
    if (!app) {
        engine().log().error("SKINS", "no Application service, so no data directory: livery not saved");
        return false;
    }
    const std::string_view folder = skins::folderForPackName(name);
    const std::string file = name + ".jpg";
    const std::string shown = app->persistentDataPath().string() + std::string(folder) + file;

    // Encoding comes before the budget check because the charge is the size of the JPEG, which is
    // not known until it exists.
    const auto jpeg = engine::encodeJpeg(texture.pixels(), kJpegKalitesi, &engine().log());
    if (!jpeg) {
        engine().log().warning("SKINS", "livery '" + name + "' could not be encoded: not saved");
        return false;
    }
    if (budget) {
        // Comparing before subtracting keeps the unsigned counter from wrapping round to a huge
        // allowance. With 1000 bytes left, a 1200-byte file is refused and the 1000 stay available
        // to a smaller livery.
        if (jpeg->size() > *budget) {
            engine().log().warning("SKINS", shown + " not saved: the pack has written what one pack may (" +
                                                std::to_string(limits.maxBytes >> 20) + " MiB)");
            return false;
        }
        *budget -= jpeg->size();
    }
    // The budget is already charged at this point, so a write that fails has still used its share.
    if (const auto failure =
            engine::writeFileBelow(app->persistentDataPath(), folderNames(folder), file, *jpeg)) {
        engine().log().warning("SKINS", "livery '" + name + "' not saved: " + *failure);
        return false;
    }
    return true;
}

void SkinYonetim::PaketIndi() {
    if (basarisiz) {
        if (uyari)
            uyari->text = kBasarisiz;
    } else {
        engine().loadScene(scenes::Baslangic);
    }
    // Reached after either outcome, so that a failed attempt uncovers the screen and leaves an
    // empty field for the next address.
    if (ekranKoruyucu)
        ekranKoruyucu->setActive(false);
    if (url)
        url->setText("");
}

void SkinYonetim::UyariTemizle() {
    if (uyari)
        uyari->text.clear();
    if (url)
        url->setText("");
}

void SkinYonetim::VideoluAnlatim() {
    // Tested before the service is looked up, so a refused address is logged even when there is no
    // Application to open it.
    if (!engine::Application::isWebAddress(videoAdres)) {
        engine().log().warning("SKINS", "tutorial video address '" + videoAdres +
                                            "' is not an http or https address: not opened");
        return;
    }
    if (auto* app = engine().find<engine::Application>())
        app->openUrl(videoAdres);
}

} // namespace sefer
