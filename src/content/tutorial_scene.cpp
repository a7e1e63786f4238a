// The tutorial: a few pages on how a trip is played, one at a time; a tap anywhere turns the page and
// the last page returns to the main menu.

#include "content/bind_operation.h"
#include "content/scenes.h"
#include "content/trip_hints.h"
#include "content/ui_kit.h"
#include "menu/tutorial.h"

#include <array>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

struct Page {
    const char* title;
    const char* body;
};

constexpr std::array<Page, 7> kPages = {{
    {"Sefer'e hoş geldin!", "Türkiye'nin 81 ili arasında kendi otobüs firmanı yönet.\n"
                            "Terminal al, sefer planla, bilet sat ve otobüsünü şehirden şehire kendin sür."},
    {"Terminaller", "Seferler yalnızca terminalin olan şehirler arasında yapılır.\n"
                    "Ana menüdeki <b>Terminaller</b> haritasından yeni şehirlerde terminal satın al.\n"
                    "Büyük şehirlerin terminalleri daha pahalıdır."},
    {"Rota ve ikram",
     "<b>Sefere Çık</b> ile haritayı aç; önce kalkış, sonra varış şehrine dokun.\n"
     "İstersen yolculara <color=#F9A024>500 TL</color>'lik ikram paketi al: daha çok yolcu bilet alır."},
    {"Garaj ve firma", "Garajda yeni otobüs modelleri satın al ve sefere çıkacak otobüsü seç.\n"
                       "Ardından firmanı seç: otobüsün o firmanın renklerini giyer."},
    {"Bilet satışı", "Bilet fiyatını kaydırıcıyla belirle ve <b>Biletleri Sat</b>'a bas.\n"
                     "Ucuz bilet daha çok yolcu getirir, pahalı bilet yolcu başına daha çok kazandırır."},
    {"Kalkış", "Motoru çalıştır, ön kapıyı aç ve yolcuların binmesini bekle.\n"
               "<b><color=red>30 saniye</color></b> içinde biniş başlamazsa sefer iptal olur.\n"
               "Gişelerden geçip şehrin çıkışına ulaştığında varış şehrine yola çıkarsın."},
    {"Varış", "Varış şehrinde otobüsü perondaki park yerine yerleştir.\n"
              "Kazancın kasana eklenir; istersen reklam izleyerek iki katını al.\n\nİyi yolculuklar!"},
}};

} // namespace

void buildTutorial(engine::Scene& scene) {
    GameObject& canvas = makeCanvas(scene);
    makeBackdrop(canvas, "Arkaplan", palette::kNight);
    GameObject& holder = scene.createObject("Tutorial");
    auto& tutorial = holder.addComponent<Tutorial>();
    // Having read the pages, the player is shown them again on the road on the next trip.
    holder.addComponent<AskForTripHints>();

    for (std::size_t n = 0; n < kPages.size(); ++n) {
        ui::Image& page = makePanel(canvas, "Adim" + std::to_string(n + 1),
                                    {{0.5f, 0.5f}, {0, 30}, {1500, 760}}, palette::kPanel, 36);
        GameObject& p = page.gameObject();
        makeLabel(p, "Sayfa", std::to_string(n + 1) + " / " + std::to_string(kPages.size()),
                  {{1, 1}, {-110, -60}, {180, 60}}, 34, ui::TextAnchor::MiddleRight, false, palette::kMuted);
        makeLabel(p, "Baslik", kPages[n].title, {{0.5f, 1}, {0, -110}, {1300, 100}}, 64,
                  ui::TextAnchor::MiddleCenter, true, palette::kAmber);
        makeLabel(p, "Metin", kPages[n].body, {{0.5f, 0.5f}, {0, -40}, {1300, 420}}, 40,
                  ui::TextAnchor::MiddleCenter, false, palette::kWhite);
        tutorial.adimlar.push_back(p.ref());
        p.setActive(n == 0);
    }
    makeLabel(canvas, "Ipucu", "Devam etmek için ekrana dokun", {{0.5f, 0}, {0, 90}, {1200, 70}}, 36,
              ui::TextAnchor::MiddleCenter, false, palette::kMuted);

    // A tap anywhere turns the page: the whole screen is one transparent button on top.
    ui::Image& tapArea = makeBackdrop(canvas, "DokunAlani", glm::vec4(0));
    ui::Button& tap = tapArea.gameObject().addComponent<ui::Button>();
    bindOperation(tap.onClick, tutorial, &Tutorial::Dokun, "Dokun");
}

} // namespace sefer::content
