/*
 * Builds the skin screen once, when its scene is made, and keeps no state of its own. The shared
 * screen frame supplies the canvas, the body and the button manager. The address field, the
 * buttons and the help texts go on the body, while the way back, the cover and the message line go
 * straight on the canvas. A SkinYonetim component made last receives references to the parts it
 * works with, and the three body buttons then call its methods. The back button goes to the
 * frame's manager instead.
 */
#include "content/skin_screen.h"
#include "content/bind_operation.h"

#include "content/screen_frame.h"
#include "content/ui_kit.h"
#include "garage/skin_yonetim.h"
#include "platform/ui/input_field.h"
#include "state/coach_models.h"
#include "state/menu_contract.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

/// Where the player learns to make a pack: a video search, which stays valid whatever videos come and go.
constexpr const char* kVideoAdres =
    "https://www.youtube.com/results?search_query=otob%C3%BCs+oyunu+skin+yap%C4%B1m%C4%B1";

// The panel's own object carries the input field, and both labels are its children, so moving or
// hiding the panel takes the whole field along.
ui::InputField& makeAddressField(GameObject& parent) {
    ui::Image& face = makePanel(parent, "UrlAlani", {{0.5f, 1}, {0, -200}, {1500, 110}}, palette::kCard, 24);
    GameObject& o = face.gameObject();
    ui::InputField& field = o.addComponent<ui::InputField>();
    field.targetGraphic = engine::Ref<ui::Graphic>(&face);
    field.characterLimit = 0; // an address may be long; only the field's byte bound applies
    field.caretColor = palette::kAmber;

    ui::Text& text =
        makeLabel(o, "Text", "", {{0.5f, 0.5f}, {0, 0}, {1440, 90}}, 38, ui::TextAnchor::MiddleLeft);
    text.richText = false; // an address is shown as typed, never as markup
    // A long address stays on one line instead of wrapping out of a field that is one line high.
    text.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    // The hint has the same rectangle and alignment as the typed text, so the first letter appears
    // where the hint began. Both are 1440 wide in a 1500 panel, which leaves 30 units on each
    // side.
    ui::Text& hint =
        makeLabel(o, "Placeholder", "http://… ya da /sdcard/Download/skinler.txt",
                  {{0.5f, 0.5f}, {0, 0}, {1440, 90}}, 38, ui::TextAnchor::MiddleLeft, false, palette::kMuted);
    hint.fontStyle = ui::FontStyle::Italic;
    field.textComponent = engine::Ref<ui::Text>(&text);
    field.placeholder = engine::Ref<ui::Text>(&hint);
    return field;
}

} // namespace

void buildSkinScreen(engine::Scene& scene) {
    ScreenFrame frame = makeScreenFrame(scene, "Skinler", "Kaplama paketi indir");
    GameObject& body = frame.body;

    makeLabel(body, "Aciklama",
              "Skin paketi listesinin adresini yazın: bir internet adresi ya da cihazdaki bir dosyanın yolu.",
              {{0.5f, 1}, {0, -70}, {1500, 100}}, 36, ui::TextAnchor::MiddleLeft, false, palette::kMuted);
    ui::InputField& url = makeAddressField(body);

    ui::Button& indir =
        makeButton(body, "IndirButonu", "İndir", {{0.5f, 1}, {-520, -370}, {440, 120}}, palette::kAmber, 44);
    ui::Button& temizle =
        makeButton(body, "TemizleButonu", "Temizle", {{0.5f, 1}, {0, -370}, {440, 120}}, palette::kSlate, 44);
    // The three centres are 520 apart and each button is 440 wide, so the gaps are 80 units. The
    // row spans 1480, just inside the 1500 of the address field.
    ui::Button& video = makeButton(body, "VideoButonu", "Videolu Anlatım",
                                   {{0.5f, 1}, {520, -370}, {440, 120}}, palette::kTeal, 40);

    // The names come from the model table, so a model added there appears in the help text too.
    // The first name gets no separator: two names A and B give "A, B".
    std::string models;
    for (const CoachModel& model : coachModels())
        models += (models.empty() ? "" : ", ") + std::string(model.name);
    makeLabel(body, "ListeBicimi",
              "Liste biçimi: ad*adres*ad*adres… Örnek: Travel-Ornek*http://site/ornek.jpg\n"
              "Adda geçen model (" +
                  models + ") kaplamanın klasörünü seçer.",
              {{0.5f, 1}, {0, -560}, {1500, 130}}, 30, ui::TextAnchor::MiddleLeft, false, palette::kMuted);

    ui::Button& back = makeButton(frame.canvas, controls::GeriButonu, "Ana Menü",
                                  {{0, 0}, {220, 90}, {340, 104}}, palette::kSlate);
    bindOperation(back.onClick, frame.manager, &ButtonManager::AnaMenu, "AnaMenu");
    markBackAction(back);
    markMainAction(indir);

    // The cover sits over every control until the judgement; the message line is drawn above it, so
    // "Lütfen bekleyiniz..." stays readable.
    ui::Image& cover = makeBackdrop(frame.canvas, "EkranKoruyucu", glm::vec4(0.02f, 0.03f, 0.06f, 0.82f));
    // The cover starts switched off, otherwise the screen would open with its controls already
    // covered.
    cover.gameObject().setActive(false);
    // Creation order on the canvas matters here: the message line has to come after the cover to
    // be drawn over it.
    ui::Text& uyari = makeLabel(frame.canvas, "Uyari", "", {{0.5f, 0}, {0, 250}, {1600, 110}}, 42,
                                ui::TextAnchor::MiddleCenter, true, palette::kGold);

    SkinYonetim& skins = scene.createObject("SkinYonetim").addComponent<SkinYonetim>();
    skins.url = engine::Ref<ui::InputField>(&url);
    skins.uyari = engine::Ref<ui::Text>(&uyari);
    // This reference is to the whole object, not to its image, because the cover is shown and
    // hidden by activating the object.
    skins.ekranKoruyucu = cover.gameObject().ref();
    skins.videoAdres = kVideoAdres;

    bindOperation(indir.onClick, skins, &SkinYonetim::SkinPaketiIndir, "SkinPaketiIndir");
    bindOperation(temizle.onClick, skins, &SkinYonetim::UyariTemizle, "UyariTemizle");
    bindOperation(video.onClick, skins, &SkinYonetim::VideoluAnlatim, "VideoluAnlatim");
}

} // namespace sefer::content
