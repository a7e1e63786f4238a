#include "garage/skin_yonetim.h"

#include "garage/skin_folders.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/media/image_decoder.h"
#include "platform/media/jpeg_encoder.h"
#include "platform/net/http_client.h"
#include "platform/render/texture.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "state/scene_indices.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace sefer {

void SkinYonetim::awake() {
    if (auto* app = engine().find<engine::Application>())
        app->setTargetFrameRate(60);
}

std::shared_ptr<engine::HttpRequest> SkinYonetim::fetch(const std::string& address) {
    if (auto* client = engine().find<engine::HttpClient>())
        return client->get(address);
    engine().log().error("SKINS", "no HttpClient service: " + address + " cannot be fetched");
    return nullptr;
}

void SkinYonetim::SkinPaketiIndir() {
    startRoutine(paketListesi(packAddress(url ? url->text() : std::string())));
    if (uyari)
        uyari->text = kBekleyiniz;
    if (ekranKoruyucu)
        ekranKoruyucu->setActive(true);
    invoke(
        "PaketIndi", [this] { PaketIndi(); }, kKararSuresi);
}

engine::Routine SkinYonetim::paketListesi(std::string address) {
    const std::shared_ptr<engine::HttpRequest> request = fetch(address);
    if (request)
        co_await engine::until(request);
    if (!request || !request->succeeded()) {
        basarisiz = true;
        co_return;
    }
    basarisiz = false;
    if (const auto fault = readPackList(request->text(), skinler)) {
        engine().log().warning("SKINS", "pack list " + address + " is malformed: " + *fault +
                                            "; no livery of it is downloaded");
        co_return;
    }
    for (const SkinTable::Entry& entry : skinler.entries())
        startRoutine(skinIndir(entry.first, packAddress(entry.second)));
}

engine::Routine SkinYonetim::skinIndir(std::string name, std::string address) {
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
    basarisiz = !SkinKaydet(name, *texture);
}

bool SkinYonetim::SkinKaydet(const std::string& name, const engine::Texture& texture) {
    if (const auto problem = packNameProblem(name)) {
        engine().log().warning("SKINS", "livery not saved, " + *problem);
        return false;
    }
    const auto* app = engine().find<engine::Application>();
    if (!app) {
        engine().log().error("SKINS", "no Application service, so no data directory: livery not saved");
        return false;
    }
    const std::filesystem::path folder =
        app->persistentDataPath().string() + std::string(skins::folderForPackName(name));
    const std::filesystem::path file = folder / (name + ".jpg");
    // The name checks already keep the file in its folder; this says so in terms of the path itself.
    if (file.parent_path() != folder.parent_path() || file.filename() != name + ".jpg") {
        engine().log().error("SKINS", "livery path " + file.string() + " leaves its folder: not saved");
        return false;
    }

    const auto jpeg = engine::encodeJpeg(texture.pixels(), kJpegKalitesi, &engine().log());
    if (!jpeg) {
        engine().log().warning("SKINS", "livery '" + name + "' could not be encoded: not saved");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine().log().warning("SKINS", "cannot create " + folder.string() + ": " + ec.message());
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg->data()), static_cast<std::streamsize>(jpeg->size()));
    out.close();
    if (!out) {
        engine().log().warning("SKINS", "cannot write " + file.string());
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
    if (!engine::Application::isWebAddress(videoAdres)) {
        engine().log().warning("SKINS", "tutorial video address '" + videoAdres +
                                            "' is not an http or https address: not opened");
        return;
    }
    if (auto* app = engine().find<engine::Application>())
        app->openUrl(videoAdres);
}

} // namespace sefer
