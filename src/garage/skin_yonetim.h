#pragma once
// The skin screen's pack download: the player types the address of a pack list, the screen fetches the
// list and every image in it, saves each image as a JPEG into the skin folders and, ten seconds after the
// press, judges the attempt by the outcome of the request that finished last: success reopens the start
// scene (whose skin library reads the new files), failure shows a message. One per skin screen; its
// download routines belong to it and end with the screen.

#include "garage/pack_list.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class HttpRequest;
class Texture;
namespace ui {
class InputField;
class Text;
} // namespace ui
} // namespace engine

namespace sefer {

class SkinYonetim : public engine::Behaviour {
public:
    static constexpr const char* kBekleyiniz = "Lütfen bekleyiniz...";
    static constexpr const char* kBasarisiz = "Skin paketi indirme <b><color=red>başarısız</color></b> oldu!";
    static constexpr float kKararSuresi = 10.0f; ///< seconds from the press to the judgement
    static constexpr int kJpegKalitesi = 75;

    engine::Ref<engine::ui::InputField> url;       ///< where the pack-list address is typed
    SkinTable skinler;                             ///< every name read on this screen, never emptied
    engine::Ref<engine::ui::Text> uyari;           ///< status and failure message
    engine::Ref<engine::GameObject> ekranKoruyucu; ///< covers the screen from the press to the judgement
    bool basarisiz = false;                        ///< outcome of the request that finished last
    std::string videoAdres;                        ///< the tutorial video about making skins
    PackLimits limits;                             ///< what one pack may ask for

    const char* typeName() const override { return "SkinYonetim"; }

    /// The download button.
    void SkinPaketiIndir();
    /// Saves one livery as D + folder + name + ".jpg" (JPEG, quality 75). A name that could reach
    /// outside the skin folders (see packNameProblem) saves nothing; false then, or on any failure. The
    /// file is replaced whole or not at all, and never through a symbolic link (see writeFileBelow).
    bool SkinKaydet(const std::string& name, const engine::Texture& texture);
    /// The judgement, ten seconds after each press.
    void PaketIndi();
    /// Empties the message and the address field.
    void UyariTemizle();
    /// Opens videoAdres with the desktop's handler, and only when it is an http or https address.
    void VideoluAnlatim();

protected:
    void awake() override;

private:
    /// Bytes one press may still write; shared by the skin routines of that press.
    using Budget = std::shared_ptr<std::uint64_t>;

    engine::Routine paketListesi(std::string address);
    engine::Routine skinIndir(std::string name, std::string address, Budget budget);
    /// SkinKaydet, charged to `budget` when there is one: a livery that would overdraw it is not saved.
    bool save(const std::string& name, const engine::Texture& texture, std::uint64_t* budget);
    /// A GET through the engine's HttpClient (polled by the game's frame loop); null without one.
    std::shared_ptr<engine::HttpRequest> fetch(const std::string& address);
};

} // namespace sefer
