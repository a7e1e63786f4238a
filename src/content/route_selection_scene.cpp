// Route selection (2): the map of Turkey with the cities that have a terminal, where the player taps the
// start and the destination; continuing opens the refreshment panel, whose forward button leads on to
// the garage.

#include "content/bind_operation.h"
#include "content/map_view.h"
#include "content/purchase_looks.h"
#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/ui_kit.h"
#include "platform/ui/ui_line.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "trip/ikram.h"
#include "trip/ikram_satin_alma.h"
#include "trip/marker_colors.h"
#include "trip/sefer_yonetim.h"
#include "trip/sehir.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr float kMarkerSize = 40;
// Canvas units at the 1920 × 1080 reference: below the title bar, above the bottom buttons, and the
// column on the right.
constexpr float kTopInset = 150;
constexpr float kBottomInset = 160;
constexpr float kMapMargin = 40;
constexpr float kColumnWidth = 440;
constexpr float kColumnMargin = 40;
constexpr float kColumnGap = 20;
constexpr glm::vec4 kRouteLine{0.976f, 0.627f, 0.141f, 0.95f};

/// A rectangle filling `parent` less the given margins.
GameObject& makeInset(GameObject& parent, const std::string& name, float left, float right, float top,
                      float bottom) {
    GameObject& o = makeFill(parent, name);
    auto* rt = o.getComponent<ui::RectTransform>();
    rt->sizeDelta = {-(left + right), -(top + bottom)};
    rt->anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return o;
}

void addCityMarkers(GameObject& layer, const MapFrame& frame, SeferYonetim& yonetim) {
    engine::Ref<SeferYonetim> sy(&yonetim);
    for (const Province& p : provinces()) {
        const glm::vec2 at = frame.toLocal(p.latitude, p.longitude);
        GameObject& marker =
            makeRect(layer, std::to_string(p.plate), {{0.5f, 0.5f}, at, {kMarkerSize, kMarkerSize}});
        marker.setTag(std::string(tags::SehirlerSecilmemis));
        // The route line reads the markers' local positions: right from the first frame, not only after
        // the first layout.
        marker.transform().setLocalPosition({at.x, at.y, 0});
        ui::Image& image = marker.addComponent<ui::Image>();
        image.color = markerColor::kWhite;
        image.cornerRadius = kMarkerSize / 2;
        marker.addComponent<Sehir>();
        ui::Button& button = marker.addComponent<ui::Button>();
        button.targetGraphic = engine::Ref<ui::Graphic>(&image);
        const int plate = p.plate;
        bindOperation(button.onClick, *sy, &SeferYonetim::SehirSec, "SehirSec", plate);
        engine::Ref<ui::Image> own(&image);
        button.onClick.add("SeferYonetim.SehirColor", [sy, own] {
            if (sy && own)
                sy->SehirColor(*own);
        });
        makeLabel(marker, "Ad", std::string(p.name), {{0.5f, 0.5f}, {0, -40}, {260, 38}}, 28,
                  ui::TextAnchor::MiddleCenter, true, palette::kWhite);
        yonetim.sehirlerObject.push_back(marker.ref());
    }
}

/// The column beside the map: the instruction line, the chosen start and destination, and the trip
/// panel with its continue and clear buttons.
void addRouteColumn(GameObject& panel, SeferYonetim& yonetim) {
    GameObject& column =
        makeRect(panel, "RotaBilgi",
                 {{1, 1}, {-kColumnMargin - kColumnWidth / 2, -kTopInset - 310}, {kColumnWidth, 620}});
    ui::Text& hint = makeLabel(column, "Uyari", "", {{0.5f, 1}, {0, -75}, {kColumnWidth, 150}}, 34,
                               ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    yonetim.uyari = engine::Ref<ui::Text>(&hint);

    GameObject& card =
        makePanel(column, "RotaKarti", {{0.5f, 1}, {0, -280}, {kColumnWidth, 220}}, palette::kPanel)
            .gameObject();
    makePanel(card, "BaslangicIsareti", {{0, 1}, {38, -55}, {24, 24}}, markerColor::kGreen, 12);
    ui::Text& from = makeLabel(card, "BaslangicYazi", "Başlangıç", {{0, 1}, {243, -55}, {350, 70}}, 42,
                               ui::TextAnchor::MiddleLeft, true);
    makePanel(card, "BitisIsareti", {{0, 1}, {38, -165}, {24, 24}}, markerColor::kYellow, 12);
    ui::Text& to = makeLabel(card, "BitisYazi", "Bitiş", {{0, 1}, {243, -165}, {350, 70}}, 42,
                             ui::TextAnchor::MiddleLeft, true);
    yonetim.baslangicText = engine::Ref<ui::Text>(&from);
    yonetim.bitisText = engine::Ref<ui::Text>(&to);

    // Shown once a destination is chosen.
    GameObject& trip = makeRect(column, "SeferPaneli", {{0.5f, 1}, {0, -515}, {kColumnWidth, 210}});
    engine::Ref<SeferYonetim> sy(&yonetim);
    ui::Button& next = makeButton(trip, "RotaDevamButonu", "Devam",
                                  {{0.5f, 1}, {0, -55}, {kColumnWidth, 110}}, palette::kAmber);
    bindOperation(next.onClick, *sy, &SeferYonetim::Devam, "Devam");
    ui::Button& clear = makeButton(trip, "SecimiTemizle", "Seçimi Temizle",
                                   {{0.5f, 1}, {0, -168}, {kColumnWidth, 80}}, palette::kSlate, 34);
    bindOperation(clear.onClick, *sy, &SeferYonetim::GeriButonu, "GeriButonu");
    trip.setActive(false);
    yonetim.seferPaneli = trip.ref();
}

/// The refreshment offer that continuing opens: buy a package, go back to the map, or go on.
GameObject& addRefreshmentPanel(ScreenFrame& frame, GameObject& routePanel) {
    GameObject& panel = makeFill(frame.canvas, "IkramPanel");
    IkramSatinAlma& ikram = panel.addComponent<IkramSatinAlma>();
    GameObject& card =
        makePanel(panel, "IkramKutu", {{0.5f, 0.5f}, {0, 0}, {1120, 640}}, palette::kPanel, 32).gameObject();
    makeLabel(card, "IkramBaslik", "İkram Servisi", {{0.5f, 1}, {0, -95}, {1000, 90}}, 60,
              ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    makeLabel(card, "IkramAciklama",
              "Yolculuk boyunca yolcularına çay, kahve ve atıştırmalık ikram et.\n"
              "İkramlı seferlerde daha çok bilet satılır.",
              {{0.5f, 1}, {0, -225}, {1000, 130}}, 36, ui::TextAnchor::MiddleCenter, false, palette::kWhite);
    makeLabel(card, "IkramFiyat", "Paket fiyatı: " + std::to_string(kIkramFiyati) + std::string(texts::TL),
              {{0.5f, 1}, {0, -340}, {800, 70}}, 46, ui::TextAnchor::MiddleCenter, true, palette::kGold);
    ui::Button& buy = makeButton(card, "IkramSatinAlButonu", "İkram Paketi Al",
                                 {{0.5f, 1}, {0, -455}, {520, 110}}, palette::kAmber, 44);
    ui::Text& message = makeLabel(card, "IkramUyari", "", {{0.5f, 1}, {0, -575}, {1000, 100}}, 38,
                                  ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    ikram.uyari = engine::Ref<ui::Text>(&message);
    bindOperation(buy.onClick, ikram, &IkramSatinAlma::SatinAl, "SatinAl");
    auto& look = buy.gameObject().addComponent<AffordLook>();
    look.button = engine::Ref<ui::Button>(&buy);
    engine::Ref<IkramSatinAlma> ikramRef(&ikram);
    look.price = [ikramRef]() -> std::optional<std::int64_t> {
        if (!ikramRef || prefsOf(*ikramRef).getInt(keys::Ikram) != 0)
            return std::nullopt;
        return kIkramFiyati;
    };
    ui::Text& balance = makeLabel(card, "IkramKasa", "", {{1, 1}, {-200, -50}, {360, 60}}, 34,
                                  ui::TextAnchor::MiddleRight, true, palette::kGold);
    balance.gameObject().addComponent<BalanceLabel>().label = engine::Ref<ui::Text>(&balance);

    ui::Button& back =
        makeButton(panel, "IkramGeriButonu", "Geri", {{0, 0}, {200, 90}, {300, 104}}, palette::kSlate);
    bindOperation(back.onClick, ikram, &IkramSatinAlma::GeriButon, "GeriButon");
    // Back to the map only once the refund is saved: from there the player may leave the screen, and the
    // panel opening again would drop the package unpaid.
    engine::Ref<GameObject> panelRef = panel.ref();
    engine::Ref<GameObject> routeRef = routePanel.ref();
    back.onClick.add("IkramPanel.Kapat",
                     [ikramRef = engine::Ref<IkramSatinAlma>(&ikram), panelRef, routeRef] {
                         if (ikramRef && ikramRef->iadeBekliyor())
                             return;
                         if (panelRef)
                             panelRef->setActive(false);
                         if (routeRef)
                             routeRef->setActive(true);
                     });

    ui::Button& next =
        makeButton(panel, "DevamButonu", "Devam", {{1, 0}, {-220, 90}, {340, 104}}, palette::kAmber);
    engine::Ref<ButtonManager> bm(&frame.manager);
    bindOperation(next.onClick, *bm, &ButtonManager::SefereCik, "SefereCik");
    panel.setActive(false);
    return panel;
}

} // namespace

void buildRouteSelection(engine::Scene& scene) {
    ScreenFrame frame = makeScreenFrame(scene, "Rota Seçimi", "");
    GameObject& routePanel = makeFill(frame.canvas, "RotaPanel");

    const float right = kColumnMargin + kColumnWidth + kColumnGap;
    GameObject& area = makeInset(routePanel, "HaritaAlani", kMapMargin, right, kTopInset, kBottomInset);
    TurkeyMap map = makeTurkeyMap(area, {1920 - kMapMargin - right, 1080 - kTopInset - kBottomInset});
    ui::LineRenderer2D& line = makeMapLayer(map, "RotaCizgisi").addComponent<ui::LineRenderer2D>();
    line.points = {{0, 0}, {0, 0}};
    line.lineThickness = 8;
    line.color = kRouteLine;
    line.raycastTarget = false;
    GameObject& cities = makeMapLayer(map, "Sehirler");

    // Under the route panel: continuing hides the parent of the object holding the route manager.
    SeferYonetim& yonetim = scene.createObject("SeferYonetim", &routePanel).addComponent<SeferYonetim>();
    yonetim.line = engine::Ref<ui::LineRenderer2D>(&line);
    addCityMarkers(cities, map.frame, yonetim);
    addRouteColumn(routePanel, yonetim);

    ui::Button& back =
        makeButton(routePanel, "GeriButonu", "Geri", {{0, 0}, {200, 90}, {300, 104}}, palette::kSlate);
    engine::Ref<ButtonManager> bm(&frame.manager);
    bindOperation(back.onClick, *bm, &ButtonManager::OncekiSahneyeDon, "OncekiSahneyeDon");

    yonetim.ikramSecim = addRefreshmentPanel(frame, routePanel).ref();
}

} // namespace sefer::content
