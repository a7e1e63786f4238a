/*
 * Builds the map on which the player buys terminals: a marker with a hidden purchase panel for
 * each province, and beside it a list of the same cities by name. buildTerminalMap lays out the
 * screen; addCityMarkers creates one TerminalYoneticisi per province and collects pointers to
 * them, and addCityList binds its rows to those same instances, so the markers have to be built
 * first. The parts don't tell each other who owns what: list row, marker look and buy button each
 * read the preference stored under the city's plate, where 1 means owned.
 */
#include "content/terminal_panel.h"
#include "content/bind_operation.h"

#include "content/map_labels.h"
#include "content/map_tap_sink.h"
#include "content/map_view.h"
#include "content/purchase_looks.h"
#include "content/ui_kit.h"
#include "platform/core/behaviour.h"
#include "platform/ui/number_format.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/utf8.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/menu_contract.h"
#include "state/money_text.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "trip/marker_colors.h"
#include "trip/terminal_fiyati.h"
#include "trip/terminal_yoneticisi.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

// Besides the marker itself, this sets the disc's corner radius, the gap to the city panel and the
// radius given to the label layout.
constexpr float kMarkerSize = 26;
// panelOffset places the panel from this size and addCityPanel builds it with the same one; the
// two must agree or the panel no longer lines up with its marker.
constexpr glm::vec2 kPanelSize{420, 270};
constexpr glm::vec4 kTick{0.086f, 0.110f, 0.153f, 1};
constexpr int kNameSize = 22;
/// The area the dialog gives the map at the reference resolution, less the list, the legend and the
/// message rows.
constexpr glm::vec2 kPlannedRoom{1260, 700};
constexpr float kListWidth = 430;
constexpr float kRowHeight = 54;

/// A city's name as Turkish sorts it: Ç after C, Ğ after G, I before İ, Ö after O, Ş after S, Ü after U.
std::u32string turkishSortKey(std::string_view name) {
    // Capital and small letter stand in pairs, so halving an index gives the letter's rank
    // whatever its case: C and c (4, 5) give 3, Ç and ç (6, 7) give 4, D gives 5. A letter added
    // without its partner would shift the ranks of all that follow.
    static constexpr std::u32string_view kOrder =
        U"AaBbCcÇçDdEeFfGgĞğHhIıİiJjKkLlMmNnOoÖöPpRrSsŞşTtUuÜüVvYyZz";
    std::u32string key;
    // No step in the loop header: the decoder moves pos past each character, which may take
    // several bytes.
    for (std::size_t pos = 0; pos < name.size();) {
        const char32_t c = ui::utf8::next(name, pos);
        const std::size_t at = kOrder.find(c);
        // Ranks start at 1 and end at 29, so a character outside the alphabet, such as a space, a
        // hyphen or a Q, lands beyond 0x1000 and sorts after Z.
        key += at == std::u32string_view::npos ? c + 0x1000 : static_cast<char32_t>(at / 2 + 1);
    }
    return key;
}

/// A row of the city list: its price while the terminal is for sale, a tick once it is owned.
class TerminalRow : public engine::Behaviour {
public:
    int plaka = 0;
    int fiyat = 0;
    engine::Ref<ui::Text> state;
    engine::Ref<ui::Image> face;

    const char* typeName() const override { return "TerminalRow"; }

protected:
    void update() override {
        // Polled each frame, so a purchase made from the panel reaches the row without a callback.
        const bool owned = prefsOf(*this).getInt(keys::terminalKey(plaka)) == 1;
        // m_shown lets the first update through: an unowned city equals the initial m_owned, and
        // without the flag its row would keep the empty text it was built with.
        if (owned == m_owned && m_shown)
            return;
        m_owned = owned;
        m_shown = true;
        if (state) {
            state->text = owned ? "✓ Senin" : paraYazisi(fiyat);
            state->color = owned ? markerColor::kGreen : palette::kGold;
        }
        if (face)
            face->color = owned ? palette::kPanel : palette::kCard;
    }

private:
    bool m_owned = false;
    bool m_shown = false;
};

/// The marker's shape follows its state: a disc with a tick once owned, a square while for sale.
class TerminalMarkerLook : public engine::Behaviour {
public:
    int plaka = 0;
    engine::Ref<ui::Image> face;
    engine::Ref<engine::GameObject> tick;

    const char* typeName() const override { return "TerminalMarkerLook"; }

protected:
    void update() override {
        const bool owned = prefsOf(*this).getInt(keys::terminalKey(plaka)) == 1;
        // Half the marker's side, 13 of 26, rounds the square into a full disc.
        if (face)
            face->cornerRadius = owned ? kMarkerSize / 2 : 4;
        if (tick)
            tick->setActive(owned);
    }
};

/// Where a city's panel sits beside its marker: towards the middle of the map, so it stays on the map.
glm::vec2 panelOffset(glm::vec2 at) {
    // The offset runs from marker centre to panel centre. A marker right of and above the middle
    // gets (-236, -122): the panel's near side is 26 from the marker's centre, and its top edge,
    // 135 above its own centre, is level with the marker's top at 13. This needs positions
    // measured from the map's middle.
    const float x = at.x > 0 ? -(kPanelSize.x / 2 + kMarkerSize) : kPanelSize.x / 2 + kMarkerSize;
    const float y = at.y > 0 ? -kPanelSize.y / 2 + kMarkerSize / 2 : kPanelSize.y / 2 - kMarkerSize / 2;
    return {x, y};
}

/// A close button of the map: an instance marked as a close button, bound to HepsiniKapat.
ui::Button& makeCloseButton(GameObject& parent, const std::string& name, const std::string& caption,
                            const Place& place, int fontSize) {
    ui::Button& button = makeButton(parent, name, caption, place, palette::kSlate, fontSize);
    // This instance stands for no city: its plate and price are left unset, and only the flag and
    // the bound operation matter.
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
    ui::Button& buy = makeButton(panel, menu_screen::SatinAlButonu, "",
                                 {{0.5f, 0}, {0, 58}, {kPanelSize.x - 48, 76}}, palette::kAmber, 36);
    markMainAction(buy);
    markBackAction(makeCloseButton(panel, "SehirPanelKapat", "×", {{1, 1}, {-46, -46}, {64, 64}}, 44));

    city.sehirAdi = engine::Ref<ui::Text>(&name);
    city.fiyatt = engine::Ref<ui::Text>(&price);
    // The caption is found by the child name that makeButton gives it; renaming that child there
    // means changing it here too.
    city.satınAlButon = engine::Ref<ui::Text>(buy.gameObject().findChild("Yazi")->getComponent<ui::Text>());
    engine::Ref<TerminalYoneticisi> ref(&city);
    bindOperation(buy.onClick, *ref, &TerminalYoneticisi::SatınAl, "SatınAl");
    auto& look = buy.gameObject().addComponent<AffordLook>();
    look.button = engine::Ref<ui::Button>(&buy);
    // Captures the Ref rather than the city itself, so a destroyed city yields no price. An owned
    // one yields none either, as there is nothing left to afford.
    look.price = [ref]() -> std::optional<std::int64_t> {
        if (!ref || prefsOf(*ref).getInt(keys::terminalKey(ref->plaka)) == 1)
            return std::nullopt;
        return ref->fiyat;
    };
    // Hidden only once its contents and bindings are complete; the map starts with every city
    // panel closed.
    panel.setActive(false);
}

void addCityMarkers(GameObject& layer, const MapFrame& frame, MapLabels& labels,
                    std::vector<TerminalYoneticisi*>& cities) {
    for (const Province& p : provinces()) {
        const glm::vec2 at = frame.toLocal(p.latitude, p.longitude);
        GameObject& marker =
            makeRect(layer, std::to_string(p.plate), {{0.5f, 0.5f}, at, {kMarkerSize, kMarkerSize}});
        ui::Image& image = marker.addComponent<ui::Image>();
        image.color = markerColor::kYellow;
        image.cornerRadius = 4;
        ui::Button& button = marker.addComponent<ui::Button>();
        button.targetGraphic = engine::Ref<ui::Graphic>(&image);

        TerminalYoneticisi& city = marker.addComponent<TerminalYoneticisi>();
        city.plaka = p.plate;
        // Computed once here; the list row copies it and the buy button reads it, so both work
        // from one price.
        city.fiyat = terminalFiyati(p.population);
        // Added before the tick and the label, which keeps the panel the marker's first child.
        // Plate and price are already set by now.
        addCityPanel(marker, city, at);
        ui::Text& tick = makeLabel(marker, "Sahip", "✓", {{0.5f, 0.5f}, {0, 0}, {kMarkerSize, kMarkerSize}},
                                   20, ui::TextAnchor::MiddleCenter, true, kTick);
        auto& look = marker.addComponent<TerminalMarkerLook>();
        look.plaka = p.plate;
        look.face = engine::Ref<ui::Image>(&image);
        // The tick is built visible, and TerminalMarkerLook hides it on updating an unowned city.
        look.tick = tick.gameObject().ref();

        GameObject& label = makeRect(marker, "Etiket", {{0.5f, 0.5f}, {0, -28}, {160, 28}});
        ui::Text& name = makeLabel(label, "Ad", std::string(p.name), {{0.5f, 0.5f}, {0, 0}, {160, 28}},
                                   kNameSize, ui::TextAnchor::MiddleCenter, true, palette::kWhite);
        // The label is far wider than the marker, 160 against 26, and would otherwise catch taps
        // meant for a neighbouring city.
        name.raycastTarget = false;
        MapLabels::Entry entry;
        entry.marker = marker.ref();
        entry.label = label.ref();
        entry.lines.emplace_back(&name);
        entry.markerRadius = kMarkerSize / 2 + 1;
        // Population ranks the labels against each other.
        entry.priority = p.population;
        labels.entries.push_back(std::move(entry));

        engine::Ref<TerminalYoneticisi> ref(&city);
        bindOperation(button.onClick, *ref, &TerminalYoneticisi::DigerleriniKapat, "DigerleriniKapat");
        // Plain pointers, used only while the screen is being built; whatever outlives that, such
        // as the click bindings, goes through a Ref.
        cities.push_back(&city);
    }
}

/// The cities by name with their prices beside the map; a row opens its city's panel on the map.
void addCityList(GameObject& area, const std::vector<TerminalYoneticisi*>& cities) {
    ui::Image& panel = makePanel(area, "TerminalListesi",
                                 {{1, 0.5f}, {-kListWidth / 2, 6}, {kListWidth, 700}}, palette::kNight, 22);
    makeLabel(panel.gameObject(), "ListeBaslik", "Şehirler", {{0.5f, 1}, {0, -30}, {kListWidth - 40, 44}}, 30,
              ui::TextAnchor::MiddleLeft, true, palette::kGold);
    GameObject& view =
        makeRect(panel.gameObject(), "ListeKaydirma", {{0.5f, 0.5f}, {0, -28}, {kListWidth - 16, 628}});
    auto& scroll = view.addComponent<ui::ScrollRect>();
    GameObject& content = makeRect(view, "TerminalListesiIcerik", {{0.5f, 1}, {0, 0}, {kListWidth - 16, 0}});
    auto* contentRect = content.getComponent<ui::RectTransform>();
    // Anchored to both top corners with the pivot on the top edge, the content takes the view's
    // width (hence the zero in sizeDelta) and grows downwards. At 54 a row, the 628 high view
    // shows between 11 and 12 rows.
    contentRect->setAnchors({0, 1}, {1, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, kRowHeight * static_cast<float>(cities.size())};
    contentRect->anchoredPosition = {0, 0};
    scroll.content = engine::Ref<ui::RectTransform>(contentRect);

    // Sorts a copy, leaving the caller's province order as it was.
    std::vector<TerminalYoneticisi*> sorted = cities;
    std::sort(sorted.begin(), sorted.end(), [](const TerminalYoneticisi* a, const TerminalYoneticisi* b) {
        // Looks the name up by plate minus one, which holds only while the province table is in
        // plate order, starts at 1 and has no gaps.
        return turkishSortKey(provinces()[static_cast<std::size_t>(a->plaka - 1)].name) <
               turkishSortKey(provinces()[static_cast<std::size_t>(b->plaka - 1)].name);
    });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        TerminalYoneticisi& city = *sorted[i];
        const Province& p = provinces()[static_cast<std::size_t>(city.plaka - 1)];
        // Rows hang by their centres: the first at -27, the second at -81. Each is 48 high in its
        // 54 slot, leaving a gap of 6.
        ui::Image& row = makePanel(
            content, "Satir" + std::to_string(p.plate),
            {{0.5f, 1}, {0, -kRowHeight * (static_cast<float>(i) + 0.5f)}, {kListWidth - 28, kRowHeight - 6}},
            palette::kCard, 12);
        ui::Button& button = row.gameObject().addComponent<ui::Button>();
        button.targetGraphic = engine::Ref<ui::Graphic>(&row);
        makeLabel(row.gameObject(), "SatirAd", std::string(p.name), {{0, 0.5f}, {120, 0}, {220, 44}}, 26,
                  ui::TextAnchor::MiddleLeft, true, palette::kWhite);
        // Left empty because TerminalRow writes the price or the ownership text on its first
        // update.
        ui::Text& state = makeLabel(row.gameObject(), "SatirDurum", "", {{1, 0.5f}, {-90, 0}, {160, 44}}, 24,
                                    ui::TextAnchor::MiddleRight, true, palette::kGold);
        auto& look = row.gameObject().addComponent<TerminalRow>();
        look.plaka = city.plaka;
        look.fiyat = city.fiyat;
        look.state = engine::Ref<ui::Text>(&state);
        look.face = engine::Ref<ui::Image>(&row);
        engine::Ref<TerminalYoneticisi> ref(&city);
        // The same operation on the same instance as the marker's own button, so tapping a row and
        // tapping the city act alike.
        bindOperation(button.onClick, *ref, &TerminalYoneticisi::DigerleriniKapat, "DigerleriniKapat");
    }
}

} // namespace

void buildTerminalMap(GameObject& area) {
    makeLabel(area, "TerminalBilgi",
              "Bir şehre dokun, terminalini satın al: <color=#00FF00>●✓</color> terminalin var, "
              "<color=#FFEB04>■</color> satılık.",
              {{0.5f, 1}, {0, -22}, {1700, 44}}, 28, ui::TextAnchor::MiddleCenter, false, palette::kMuted);

    // Placed half its width in from the left edge, as the list is from the right; together they
    // take 1260 + 430 = 1690 of the area's width.
    GameObject& room =
        makeRect(area, "TerminalHaritasi", {{0, 0.5f}, {kPlannedRoom.x / 2, -4}, kPlannedRoom});
    TurkeyMap map = makeTurkeyMap(room, kPlannedRoom);
    MapLabels& labels = addMapLabels(map);
    std::vector<TerminalYoneticisi*> cities;
    // Fills cities, which the list on the next line needs complete: it sizes its scroll content
    // from their count.
    addCityMarkers(makeMapLayer(map, "Terminaller"), map.frame, labels, cities);
    addCityList(area, cities);

    makeLabel(area, std::string(names::SatinAlmaUyari), "", {{0.5f, 0}, {0, 46}, {1100, 92}}, 38,
              ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    makeCloseButton(area, "PanelleriKapat", "Panelleri Kapat", {{1, 0}, {-150, 28}, {300, 56}}, 30);
    ui::Text& balance = makeLabel(area, "TerminalKasa", "", {{0, 0}, {250, 28}, {480, 56}}, 34,
                                  ui::TextAnchor::MiddleLeft, true, palette::kGold);
    balance.gameObject().addComponent<BalanceLabel>().label = engine::Ref<ui::Text>(&balance);
}

} // namespace sefer::content
