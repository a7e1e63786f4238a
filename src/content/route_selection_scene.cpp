// Route selection (2): the map of Turkey with the cities that have a terminal, where the player taps the
// start and the destination; continuing opens the refreshment panel, whose forward button leads on to
// the garage.

#include "content/bind_operation.h"
#include "content/map_view.h"
#include "content/purchase_looks.h"
#include "content/route_map_looks.h"
#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/ui_kit.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_line.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/menu_contract.h"
#include "state/money_text.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "trip/ikram.h"
#include "trip/ikram_satin_alma.h"
#include "trip/marker_colors.h"
#include "trip/sefer_yonetim.h"
#include "trip/sehir.h"
#include "trip/terminal_fiyati.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr float kForSaleSize = 16;
// Canvas units at the 1920 × 1080 reference: below the title bar, above the bottom buttons, and the
// column on the right.
constexpr float kTopInset = 150;
constexpr float kBottomInset = 160;
constexpr float kMapMargin = 40;
constexpr float kColumnWidth = 440;
constexpr float kColumnMargin = 40;
constexpr float kColumnGap = 20;
constexpr int kOwnedNameSize = 24;
constexpr int kForSaleNameSize = 19;
constexpr int kPriceSize = 17;
constexpr int kOwnedPriority = 100'000'000;   ///< over any population: cities with a terminal are named first
constexpr glm::vec4 kAirLine{1, 1, 1, 0.35f}; ///< the straight line between the two ends
constexpr glm::vec4 kRoadLine{0.976f, 0.627f, 0.141f, 1}; ///< the route along the roads
constexpr glm::vec4 kRing{1, 1, 1, 1};
constexpr glm::vec4 kForSaleName{0.80f, 0.84f, 0.88f, 1};
constexpr glm::vec4 kOwnedRim{0.086f, 0.110f, 0.153f, 1};

/// A rectangle filling `parent` less the given margins.
GameObject& makeInset(GameObject& parent, const std::string& name, float left, float right, float top,
                      float bottom) {
    GameObject& o = makeFill(parent, name);
    auto* rt = o.getComponent<ui::RectTransform>();
    // The rect is stretched over its parent, so a negative size delta shrinks it. For the map
    // area, 40 left, 500 right, 150 top and 160 bottom give (-540, -310).
    rt->sizeDelta = {-(left + right), -(top + bottom)};
    // Unequal margins move the centre by half their difference, with y pointing up: the map area
    // shifts by (-230, 5).
    rt->anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return o;
}

/// A label object under `marker` whose lines MapLabels stacks and moves beside the marker.
GameObject& makeMarkerLabel(GameObject& marker, MapLabels& labels, int priority, float radius,
                            const std::vector<ui::Text*>& lines) {
    MapLabels::Entry entry;
    entry.marker = marker.ref();
    entry.markerRadius = radius;
    entry.priority = priority;
    GameObject* label = marker.findChild("Etiket");
    entry.label = label->ref();
    for (ui::Text* line : lines)
        entry.lines.emplace_back(line);
    labels.entries.push_back(std::move(entry));
    return *label;
}

/// The cities with a terminal: the markers SeferYonetim shows, hides and paints, each in the shape of
/// its role.
void addCityMarkers(GameObject& layer, const MapFrame& frame, SeferYonetim& yonetim, MapLabels& labels) {
    engine::Ref<SeferYonetim> sy(&yonetim);
    constexpr float kSize = RouteMarkerLook::kIdleSize;
    for (const Province& p : provinces()) {
        const glm::vec2 at = frame.toLocal(p.latitude, p.longitude);
        GameObject& marker = makeRect(layer, std::to_string(p.plate), {{0.5f, 0.5f}, at, {kSize, kSize}});
        marker.setTag(std::string(tags::SehirlerSecilmemis));
        // The route line reads the markers' local positions: right from the first frame, not only after
        // the first layout.
        marker.transform().setLocalPosition({at.x, at.y, 0});
        ui::Image& image = marker.addComponent<ui::Image>();
        image.color = markerColor::kWhite;
        image.cornerRadius = kSize / 2;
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
        makeOutline(marker, "Kenar", circlePoints(kSize / 2), 3, kOwnedRim)
            .getComponent<ui::LineRenderer2D>();
        auto& look = marker.addComponent<RouteMarkerLook>();
        look.yonetim = sy;
        look.face = own;
        look.startRing =
            makeOutline(marker, "KalkisHalkasi", circlePoints(RouteMarkerLook::kChosenSize / 2 + 7), 4, kRing)
                .ref();
        look.destinationRing = makeOutline(marker, "VarisCercevesi",
                                           squarePoints(RouteMarkerLook::kChosenSize / 2 + 7), 4, kRing)
                                   .ref();
        look.startRing->setActive(false);
        look.destinationRing->setActive(false);

        GameObject& label = makeRect(marker, "Etiket", {{0.5f, 0.5f}, {0, -30}, {200, 30}});
        ui::Text& name = makeLabel(label, "Ad", std::string(p.name), {{0.5f, 0.5f}, {0, 0}, {200, 30}},
                                   kOwnedNameSize, ui::TextAnchor::MiddleCenter, true, palette::kWhite);
        // Cities with a terminal are named first, the largest before the rest.
        makeMarkerLabel(marker, labels, kOwnedPriority + p.population, RouteMarkerLook::kChosenSize / 2 + 9,
                        {&name});
        engine::Ref<RouteMarkerLook> lookRef(&look);
        labels.entries.back().essential = [lookRef] {
            return lookRef && lookRef->role() != RouteMarkerLook::Role::Owned;
        };
        yonetim.sehirlerObject.push_back(marker.ref());
    }
}

/// Shows a for-sale marker while its city has no terminal; a terminal cannot be bought on this screen,
/// so it looks once.
class ForSaleMarker : public engine::Behaviour {
public:
    int plaka = 0;
    const char* typeName() const override { return "ForSaleMarker"; }

protected:
    void awake() override { gameObject().setActive(prefsOf(*this).getInt(keys::terminalKey(plaka)) != 1); }
};

/// The cities without a terminal: a hollow diamond, the name and the terminal's price; not tappable
/// (terminals are bought from the main menu).
void addForSaleMarkers(GameObject& layer, const MapFrame& frame, MapLabels& labels) {
    for (const Province& p : provinces()) {
        const glm::vec2 at = frame.toLocal(p.latitude, p.longitude);
        GameObject& marker = makeRect(layer, "Satilik" + std::to_string(p.plate),
                                      {{0.5f, 0.5f}, at, {kForSaleSize, kForSaleSize}});
        makeOutline(marker, "Elmas", diamondPoints(kForSaleSize / 2 + 1), 3.5f, markerColor::kYellow);
        GameObject& label = makeRect(marker, "Etiket", {{0.5f, 0.5f}, {0, -24}, {160, 40}});
        ui::Text& name = makeLabel(label, "SatilikAd", std::string(p.name), {{0.5f, 0.5f}, {0, 0}, {160, 22}},
                                   kForSaleNameSize, ui::TextAnchor::MiddleCenter, false, kForSaleName);
        ui::Text& price = makeLabel(label, "SatilikFiyat", paraYazisi(terminalFiyati(p.population)),
                                    {{0.5f, 0.5f}, {0, 0}, {160, 20}}, kPriceSize,
                                    ui::TextAnchor::MiddleCenter, true, palette::kGold);
        makeMarkerLabel(marker, labels, p.population, kForSaleSize / 2 + 1, {&name, &price});
        marker.addComponent<ForSaleMarker>().plaka = p.plate;
    }
}

/// What the shapes mean, under the map.
void addLegend(GameObject& panel) {
    GameObject& legend = makeRect(panel, "Lejant", {{0.5f, 0}, {60, 90}, {960, 44}});
    auto text = [&](const std::string& name, const std::string& caption, float x) {
        makeLabel(legend, name, caption, {{0, 0.5f}, {x + 145, 0}, {220, 40}}, 26, ui::TextAnchor::MiddleLeft,
                  false, palette::kMuted);
    };
    ui::Image& owned =
        makePanel(legend, "LejantTerminal", {{0, 0.5f}, {14, 0}, {22, 22}}, markerColor::kWhite, 11);
    owned.raycastTarget = false;
    text("LejantTerminalYazi", "Terminalin var", 14);
    GameObject& sale = makeRect(legend, "LejantSatilik", {{0, 0.5f}, {290, 0}, {16, 16}});
    makeOutline(sale, "Elmas", diamondPoints(9), 3.5f, markerColor::kYellow);
    text("LejantSatilikYazi", "Satılık terminal", 290);
    ui::Image& start =
        makePanel(legend, "LejantKalkis", {{0, 0.5f}, {600, 0}, {26, 26}}, markerColor::kGreen, 13);
    start.raycastTarget = false;
    makeOutline(start.gameObject(), "Halka", circlePoints(19), 3.5f, kRing);
    text("LejantKalkisYazi", "Kalkış", 600);
    ui::Image& end =
        makePanel(legend, "LejantVaris", {{0, 0.5f}, {800, 0}, {26, 26}}, markerColor::kYellow, 4);
    end.raycastTarget = false;
    makeOutline(end.gameObject(), "Cerceve", squarePoints(19), 3.5f, kRing);
    text("LejantVarisYazi", "Varış", 800);
}

/// The column beside the map: the instruction line, the chosen start and destination, and the trip
/// panel with its continue and clear buttons.
RouteOverlay& addRouteColumn(GameObject& panel, SeferYonetim& yonetim) {
    GameObject& column =
        makeRect(panel, "RotaBilgi",
                 {{1, 1}, {-kColumnMargin - kColumnWidth / 2, -kTopInset - 360}, {kColumnWidth, 720}});
    ui::Text& hint = makeLabel(column, "Uyari", "", {{0.5f, 1}, {0, -60}, {kColumnWidth, 120}}, 32,
                               ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    yonetim.uyari = engine::Ref<ui::Text>(&hint);

    GameObject& card =
        makePanel(column, "RotaKarti", {{0.5f, 1}, {0, -230}, {kColumnWidth, 200}}, palette::kPanel)
            .gameObject();
    makePanel(card, "BaslangicIsareti", {{0, 1}, {38, -50}, {24, 24}}, markerColor::kGreen, 12);
    ui::Text& from = makeLabel(card, "BaslangicYazi", "Başlangıç", {{0, 1}, {243, -50}, {350, 70}}, 42,
                               ui::TextAnchor::MiddleLeft, true);
    makePanel(card, "BitisIsareti", {{0, 1}, {38, -150}, {24, 24}}, markerColor::kYellow, 4);
    ui::Text& to = makeLabel(card, "BitisYazi", "Bitiş", {{0, 1}, {243, -150}, {350, 70}}, 42,
                             ui::TextAnchor::MiddleLeft, true);
    yonetim.baslangicText = engine::Ref<ui::Text>(&from);
    yonetim.bitisText = engine::Ref<ui::Text>(&to);

    // Shown once a destination is chosen: what the trip will be, then the way on.
    GameObject& trip = makeRect(column, "SeferPaneli", {{0.5f, 1}, {0, -560}, {kColumnWidth, 300}});
    GameObject& facts =
        makePanel(trip, "SeferBilgisi", {{0.5f, 1}, {0, -60}, {kColumnWidth, 120}}, palette::kCard, 20)
            .gameObject();
    auto fact = [&](const std::string& name, float y) -> ui::Text& {
        return makeLabel(facts, name, "", {{0.5f, 1}, {0, y}, {kColumnWidth - 28, 36}}, 23,
                         ui::TextAnchor::MiddleLeft, false, palette::kWhite);
    };
    // On the column, which stays active while the trip panel hides with the choice.
    auto& overlay = column.addComponent<RouteOverlay>();
    overlay.yonetim = engine::Ref<SeferYonetim>(&yonetim);
    overlay.distance = engine::Ref<ui::Text>(&fact("Mesafe", -22));
    overlay.duration = engine::Ref<ui::Text>(&fact("SurusSuresi", -60));
    overlay.income = engine::Ref<ui::Text>(&fact("BeklenenGelir", -98));
    engine::Ref<SeferYonetim> sy(&yonetim);
    ui::Button& next = makeButton(trip, menu_screen::RotaDevamButonu, "Devam",
                                  {{0.5f, 1}, {0, -185}, {kColumnWidth, 100}}, palette::kAmber);
    bindOperation(next.onClick, *sy, &SeferYonetim::Devam, "Devam");
    markMainAction(next);
    ui::Button& clear = makeButton(trip, "SecimiTemizle", "Seçimi Temizle",
                                   {{0.5f, 1}, {0, -272}, {kColumnWidth, 64}}, palette::kSlate, 32);
    bindOperation(clear.onClick, *sy, &SeferYonetim::GeriButonu, "GeriButonu");
    trip.setActive(false);
    yonetim.seferPaneli = trip.ref();
    return overlay;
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
    makeLabel(card, "IkramFiyat", "Paket fiyatı: " + paraYazisi(kIkramFiyati),
              {{0.5f, 1}, {0, -340}, {800, 70}}, 46, ui::TextAnchor::MiddleCenter, true, palette::kGold);
    ui::Button& buy = makeButton(card, menu_screen::IkramSatinAlButonu, "İkram Paketi Al",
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

    ui::Button& back = makeButton(panel, menu_screen::IkramGeriButonu, "Geri",
                                  {{0, 0}, {200, 90}, {300, 104}}, palette::kSlate);
    bindOperation(back.onClick, ikram, &IkramSatinAlma::GeriButon, "GeriButon");
    markBackAction(back);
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
        makeButton(panel, controls::DevamButonu, "Devam", {{1, 0}, {-220, 90}, {340, 104}}, palette::kAmber);
    engine::Ref<ButtonManager> bm(&frame.manager);
    bindOperation(next.onClick, *bm, &ButtonManager::SefereCik, "SefereCik");
    markMainAction(next);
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
    // The straight line SeferYonetim draws between the two ends, faint under the route along the roads.
    ui::LineRenderer2D& line = makeMapLayer(map, "RotaCizgisi").addComponent<ui::LineRenderer2D>();
    line.points = {{0, 0}, {0, 0}};
    line.lineThickness = 3;
    line.color = kAirLine;
    line.raycastTarget = false;
    ui::LineRenderer2D& road = makeMapLayer(map, "RotaYolu").addComponent<ui::LineRenderer2D>();
    road.lineThickness = 9;
    road.color = kRoadLine;
    road.raycastTarget = false;
    MapLabels& labels = addMapLabels(map);
    addForSaleMarkers(makeMapLayer(map, "Satiliklar"), map.frame, labels);
    GameObject& cities = makeMapLayer(map, "Sehirler");

    // Under the route panel: continuing hides the parent of the object holding the route manager.
    SeferYonetim& yonetim = scene.createObject("SeferYonetim", &routePanel).addComponent<SeferYonetim>();
    yonetim.line = engine::Ref<ui::LineRenderer2D>(&line);
    addCityMarkers(cities, map.frame, yonetim, labels);
    addRouteColumn(routePanel, yonetim).road = engine::Ref<ui::LineRenderer2D>(&road);
    addLegend(routePanel);

    ui::Button& back = makeButton(routePanel, controls::GeriButonu, "Geri", {{0, 0}, {200, 90}, {300, 104}},
                                  palette::kSlate);
    engine::Ref<ButtonManager> bm(&frame.manager);
    bindOperation(back.onClick, *bm, &ButtonManager::OncekiSahneyeDon, "OncekiSahneyeDon");
    markBackAction(back);

    yonetim.ikramSecim = addRefreshmentPanel(frame, routePanel).ref();
}

} // namespace sefer::content
