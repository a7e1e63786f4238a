// The tutorial: a few pages on how a trip is played, one at a time, each with a picture of what it
// explains drawn by the game's own builders; a tap anywhere turns the page and the last page returns to
// the main menu.

#include "content/bind_operation.h"
#include "content/scenes.h"
#include "content/trip_hints.h"
#include "content/tutorial_pictures.h"
#include "content/ui_kit.h"
#include "menu/tutorial.h"

#include <array>
#include <memory>
#include <vector>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

/// What a page's picture shows.
enum class Picture { CoachFront, Terminals, Route, CoachSide, Tickets, CoachDoor, CoachAbove };

struct Page {
    const char* title;
    const char* body;
    Picture picture;
};

constexpr std::array<Page, 7> kPages = {{
    {"Sefer'e hoş geldin!",
     "Türkiye'nin 81 ili arasında kendi otobüs firmanı yönet.\n"
     "Terminal al, sefer planla, bilet sat ve otobüsünü şehirden şehire kendin sür.",
     Picture::CoachFront},
    {"Terminaller",
     "Seferler yalnızca terminalin olan şehirler arasında yapılır.\n"
     "Ana menüdeki <b>Terminaller</b> haritasından yeni şehirlerde terminal satın al.\n"
     "Büyük şehirlerin terminalleri daha pahalıdır.",
     Picture::Terminals},
    {"Rota ve ikram",
     "<b>Sefere Çık</b> ile haritayı aç; önce kalkış, sonra varış şehrine dokun.\n"
     "İstersen yolculara <color=#F9A024>500 TL</color>'lik ikram paketi al: daha çok yolcu bilet alır.",
     Picture::Route},
    {"Garaj ve firma",
     "Garajda yeni otobüs modelleri satın al ve sefere çıkacak otobüsü seç.\n"
     "Ardından firmanı seç: otobüsün o firmanın renklerini giyer.",
     Picture::CoachSide},
    {"Bilet satışı",
     "Bilet fiyatını kaydırıcıyla belirle ve <b>Biletleri Sat</b>'a bas.\n"
     "Ucuz bilet daha çok yolcu getirir, pahalı bilet yolcu başına daha çok kazandırır.",
     Picture::Tickets},
    {"Kalkış",
     "Motoru çalıştır, ön kapıyı aç ve yolcuların binmesini bekle.\n"
     "<b><color=red>30 saniye</color></b> içinde biniş başlamazsa sefer iptal olur.\n"
     "Gişelerden geçip şehrin çıkışına ulaştığında varış şehrine yola çıkarsın.",
     Picture::CoachDoor},
    {"Varış",
     "Varış şehrinde otobüsü perondaki park yerine yerleştir.\n"
     "Kazancın kasana eklenir; istersen reklam izleyerek iki katını al.\n\nİyi yolculuklar!",
     Picture::CoachAbove},
}};

/// Where the stand's camera stands for a page's picture of the coach.
glm::vec3 eyeFor(Picture picture) {
    switch (picture) {
    case Picture::CoachSide:
        return {17, 3.5f, 2};
    case Picture::CoachDoor:
        return {7, 2.4f, 10};
    case Picture::CoachAbove:
        return {1, 26, 9};
    default:
        return {12, 4.5f, 16};
    }
}

void addPicture(GameObject& frame, Picture picture, const std::shared_ptr<engine::RenderTexture>& coach) {
    switch (picture) {
    case Picture::Terminals:
        addTerminalsPicture(frame);
        break;
    case Picture::Route:
        addRoutePicture(frame);
        break;
    case Picture::Tickets:
        addTicketPicture(frame);
        break;
    default:
        addCoachPicture(frame, coach);
        break;
    }
}

} // namespace

void buildTutorial(engine::Scene& scene) {
    GameObject& canvas = makeCanvas(scene);
    makeBackdrop(canvas, "Arkaplan", palette::kNight);
    GameObject& holder = scene.createObject("Tutorial");
    auto& tutorial = holder.addComponent<Tutorial>();
    // Having read the pages, the player is shown them again on the road on the next trip.
    holder.addComponent<AskForTripHints>();

    std::vector<glm::vec3> eyes;
    eyes.reserve(kPages.size());
    for (const Page& page : kPages)
        eyes.push_back(eyeFor(page.picture));
    const auto coach = addTutorialStage(scene, tutorial, eyes);

    for (std::size_t n = 0; n < kPages.size(); ++n) {
        ui::Image& page = makePanel(canvas, "Adim" + std::to_string(n + 1),
                                    {{0.5f, 0.5f}, {0, 30}, {1500, 760}}, palette::kPanel, 36);
        GameObject& p = page.gameObject();
        makeLabel(p, "Sayfa", std::to_string(n + 1) + " / " + std::to_string(kPages.size()),
                  {{1, 1}, {-110, -60}, {180, 60}}, 34, ui::TextAnchor::MiddleRight, false, palette::kMuted);
        makeLabel(p, "Baslik", kPages[n].title, {{0.5f, 1}, {0, -100}, {1300, 100}}, 64,
                  ui::TextAnchor::MiddleCenter, true, palette::kAmber);
        // The picture on the left, what it shows explained on the right.
        ui::Image& frame =
            makePanel(p, "ResimCercevesi", {{0, 0.5f}, {420, -50}, {720, 405}}, palette::kNight, 20);
        frame.raycastTarget = false;
        addPicture(frame.gameObject(), kPages[n].picture, coach);
        makeLabel(p, "Metin", kPages[n].body, {{1, 0.5f}, {-380, -50}, {640, 520}}, 36,
                  ui::TextAnchor::MiddleLeft, false, palette::kWhite);
        tutorial.adimlar.push_back(p.ref());
        p.setActive(n == 0);
    }
    makeLabel(canvas, "Ipucu", "Devam etmek için ekrana dokun", {{0.5f, 0}, {0, 90}, {1200, 70}}, 36,
              ui::TextAnchor::MiddleCenter, false, palette::kMuted);

    // A tap anywhere turns the page: the whole screen is one transparent button on top.
    ui::Image& tapArea = makeBackdrop(canvas, "DokunAlani", glm::vec4(0));
    ui::Button& tap = tapArea.gameObject().addComponent<ui::Button>();
    bindOperation(tap.onClick, tutorial, &Tutorial::Dokun, "Dokun");
    markMainAction(tap);
}

} // namespace sefer::content
