#include "content/terminal_panel.h"
#include "content/bind_operation.h"

#include "content/map_tap_sink.h"
#include "content/map_view.h"
#include "content/purchase_looks.h"
#include "content/ui_kit.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "trip/marker_colors.h"
#include "trip/terminal_fiyati.h"
#include "trip/terminal_yoneticisi.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr float kMarkerSize = 36;
constexpr glm::vec2 kPanelSize{420, 270};
constexpr glm::vec4 kPlateText{0.086f, 0.110f, 0.153f, 1};
/// The area the dialog gives the map at the reference resolution, less the legend and message rows.
constexpr glm::vec2 kPlannedRoom{1720, 700};

/// Where a city's panel sits beside its marker: towards the middle of the map, so it stays on the map.
glm::vec2 panelOffset(glm::vec2 at) {
    const float x = at.x > 0 ? -(kPanelSize.x / 2 + kMarkerSize) : kPanelSize.x / 2 + kMarkerSize;
    const float y = at.y > 0 ? -kPanelSize.y / 2 + kMarkerSize / 2 : kPanelSize.y / 2 - kMarkerSize / 2;
    return {x, y};
}

/// A close button of the map: an instance marked as a close button, bound to HepsiniKapat.
ui::Button& makeCloseButton(GameObject& parent, const std::string& name, const std::string& caption,
                            const Place& place, int fontSize) {
    ui::Button& button = makeButton(parent, name, caption, place, palette::kSlate, fontSize);
    TerminalYoneticisi& closer = button.gameObject().addComponent<TerminalYoneticisi>();
    closer.kapatButonu = true;
    engine::Ref<TerminalYoneticisi> ref(&closer);
    bindOperation(button.onClick, *ref, &TerminalYoneticisi::HepsiniKapat, "HepsiniKapat");
    return button;
}

/// The panel of one city, the marker's first child: its name, the price and the purchase button.
void addCityPanel(GameObject& marker, TerminalYoneticisi& city, glm::vec2 at) {
    ui::Image& face = makePanel(marker, std::string(tags::SehirPanel),
                                {{0.5f, 0.5f}, panelOffset(at), kPanelSize}, palette::kCard, 24);
    GameObject& panel = face.gameObject();
    panel.setTag(std::string(tags::SehirPanel));
    panel.addComponent<MapTapSink>();
    ui::Text& name = makeLabel(panel, "SehirAdi", "", {{0, 1}, {174, -50}, {300, 64}}, 42,
                               ui::TextAnchor::MiddleLeft, true, palette::kWhite);
    makeLabel(panel, "FiyatBaslik", "Terminal fiyatı", {{0, 1}, {209, -108}, {370, 40}}, 28,
              ui::TextAnchor::MiddleLeft, false, palette::kMuted);
    ui::Text& price = makeLabel(panel, "Fiyat", "", {{0, 1}, {209, -152}, {370, 52}}, 40,
                                ui::TextAnchor::MiddleLeft, true, palette::kGold);
    ui::Button& buy = makeButton(panel, "SatinAlButonu", "", {{0.5f, 0}, {0, 58}, {kPanelSize.x - 48, 76}},
                                 palette::kAmber, 36);
    makeCloseButton(panel, "SehirPanelKapat", "×", {{1, 1}, {-46, -46}, {64, 64}}, 44);

    city.sehirAdi = engine::Ref<ui::Text>(&name);
    city.fiyatt = engine::Ref<ui::Text>(&price);
    city.satınAlButon = engine::Ref<ui::Text>(buy.gameObject().findChild("Yazi")->getComponent<ui::Text>());
    engine::Ref<TerminalYoneticisi> ref(&city);
    bindOperation(buy.onClick, *ref, &TerminalYoneticisi::SatınAl, "SatınAl");
    auto& look = buy.gameObject().addComponent<AffordLook>();
    look.button = engine::Ref<ui::Button>(&buy);
    look.price = [ref]() -> std::optional<std::int64_t> {
        if (!ref || prefsOf(*ref).getInt(keys::terminalKey(ref->plaka)) == 1)
            return std::nullopt;
        return ref->fiyat;
    };
    panel.setActive(false);
}

void addCityMarkers(GameObject& layer, const MapFrame& frame) {
    for (const Province& p : provinces()) {
        const glm::vec2 at = frame.toLocal(p.latitude, p.longitude);
        GameObject& marker =
            makeRect(layer, std::to_string(p.plate), {{0.5f, 0.5f}, at, {kMarkerSize, kMarkerSize}});
        ui::Image& image = marker.addComponent<ui::Image>();
        image.color = markerColor::kYellow;
        image.cornerRadius = kMarkerSize / 2;
        ui::Button& button = marker.addComponent<ui::Button>();
        button.targetGraphic = engine::Ref<ui::Graphic>(&image);

        TerminalYoneticisi& city = marker.addComponent<TerminalYoneticisi>();
        city.plaka = p.plate;
        city.fiyat = terminalFiyati(p.population);
        addCityPanel(marker, city, at);
        makeLabel(marker, "Plaka", std::to_string(p.plate),
                  {{0.5f, 0.5f}, {0, 0}, {kMarkerSize, kMarkerSize}}, 17, ui::TextAnchor::MiddleCenter, true,
                  kPlateText);

        engine::Ref<TerminalYoneticisi> ref(&city);
        bindOperation(button.onClick, *ref, &TerminalYoneticisi::DigerleriniKapat, "DigerleriniKapat");
    }
}

} // namespace

void buildTerminalMap(GameObject& area) {
    makeLabel(
        area, "TerminalBilgi",
        "Bir şehre dokun, terminalini satın al: <color=#00FF00>yeşil</color> şehirlerde terminalin var, "
        "<color=#FFEB04>sarı</color> şehirler satılık.",
        {{0.5f, 1}, {0, -22}, {1700, 44}}, 28, ui::TextAnchor::MiddleCenter, false, palette::kMuted);

    GameObject& room = makeRect(area, "TerminalHaritasi", {{0.5f, 0.5f}, {0, -4}, kPlannedRoom});
    TurkeyMap map = makeTurkeyMap(room, kPlannedRoom);
    addCityMarkers(makeMapLayer(map, "Terminaller"), map.frame);

    makeLabel(area, std::string(names::SatinAlmaUyari), "", {{0.5f, 0}, {0, 46}, {1100, 92}}, 38,
              ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    makeCloseButton(area, "PanelleriKapat", "Panelleri Kapat", {{1, 0}, {-150, 28}, {300, 56}}, 30);
    ui::Text& balance = makeLabel(area, "TerminalKasa", "", {{0, 0}, {180, 28}, {340, 56}}, 34,
                                  ui::TextAnchor::MiddleLeft, true, palette::kGold);
    balance.gameObject().addComponent<BalanceLabel>().label = engine::Ref<ui::Text>(&balance);
}

} // namespace sefer::content
