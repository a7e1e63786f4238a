/*
 * Builds the settings dialog and keeps its captions and sliders in step with the SettingsService.
 * A row is described by small functions that turn a Settings into a caption, read a slider's
 * number from it, or write the player's input into it. A press on a setting's button or a move of
 * its slider goes through SettingsPanel::Change, which hands an edited copy to the service and
 * then refreshes the rows. Column places the rows from the top down and registers them with the
 * panel. The two columns share one panel, so a change made in one also updates the captions in the
 * other.
 */
#include "content/settings_panel.h"

#include "content/coach_keys.h"
#include "content/menu_dialogs.h"
#include "content/purchase_looks.h"
#include "content/settings_service.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

// Without a SettingsService the edit is dropped and the rows stay as they are. The refresh at the
// end reads from the service again, so the rows show what it holds and not what the edit asked
// for.
void SettingsPanel::Change(const std::function<void(Settings&)>& edit) {
    auto* service = engine().find<SettingsService>();
    if (!service)
        return;
    // The edit works on a copy, so the service receives the finished settings in one call and
    // never sees them half changed.
    Settings next = service->settings();
    edit(next);
    service->change(next);
    Refresh();
}

void SettingsPanel::Refresh() {
    const auto* service = engine().find<SettingsService>();
    if (!service)
        return;
    // The UI scale shows as it is in use: the display's own until the player chooses one.
    Settings s = service->settings();
    // Only this local copy is altered. Change starts from the service's settings instead, so
    // showing the display's own scale does not store it as the player's choice.
    s.uiScale = service->uiScale();
    if (softwareNote)
        softwareNote->text =
            service->softwareRasteriser() ? "Yazılımla çiziliyor: ilk açılışta Düşük seçildi" : std::string();
    for (Row& row : rows) {
        if (row.caption)
            row.caption->text = row.describe(s);
        // Written without notifying, since a notification would run the slider's callback, which
        // calls Change and so comes back into Refresh. Button rows have no slider and get just
        // their caption.
        if (row.slider && row.sliderValue)
            row.slider->setValueWithoutNotify(row.sliderValue(s));
    }
}

namespace {

// The step from one row to the next. A row's box is 10 lower by default, which leaves a gap
// between neighbours.
constexpr float kRowHeight = 64;
constexpr float kColumnWidth = 800;

std::string percent(int value) {
    return "%" + std::to_string(value); // Turkish puts the sign first
}

std::string onOff(bool on) {
    return on ? "Açık" : "Kapalı";
}

/// The window sizes the panel offers, smallest first.
constexpr std::array<glm::ivec2, 4> kWindowSizes = {{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

/// Lays the rows of one column out from the top of the dialog's content area.
class Column {
public:
    // `x` is the column's centre measured from the middle of the body. A Column lives only while
    // the dialog is built, so the callbacks it makes capture a Ref to the panel and never the
    // Column itself.
    Column(GameObject& body, SettingsPanel& panel, float x) : m_body(body), m_panel(panel), m_x(x) {}

    void heading(const std::string& text) {
        makeLabel(m_body, "Baslik" + text, text, place(kColumnWidth), 38, ui::TextAnchor::MiddleLeft, true,
                  palette::kAmber);
        m_y -= kRowHeight;
    }

    /// A caption on the left and a slider of whole numbers on the right.
    void slider(const std::string& name, float min, float max,
                std::function<std::string(const Settings&)> describe,
                std::function<float(const Settings&)> value, std::function<void(Settings&, int)> set) {
        // With a column 800 wide the caption is centred at -210 and spans -400 to -20, and the
        // slider is centred at 200 and spans 0 to 400.
        ui::Text& caption =
            makeLabel(m_body, name + "Yazi", "", place(kColumnWidth, -kColumnWidth / 2 + 190, 380), 32,
                      ui::TextAnchor::MiddleLeft, false, palette::kWhite);
        // The slider starts at its minimum and the caption empty; the real values arrive with a
        // Refresh.
        ui::Slider& s =
            makeSlider(m_body, name, place(kColumnWidth, kColumnWidth / 2 - 200, 400, 64), min, max, min);
        engine::Ref<SettingsPanel> panel(&m_panel);
        s.onValueChanged.add("SettingsPanel.Change", [panel, set](float v) {
            // Rounded to the nearest whole number, so 49.6 is stored as 50 where a plain cast
            // would give 49. The Refresh that follows puts the slider itself on the stored number.
            if (panel)
                panel->Change([&](Settings& settings) { set(settings, int(std::lround(v))); });
        });
        m_panel.rows.push_back({engine::Ref<ui::Text>(&caption), engine::Ref<ui::Slider>(&s),
                                std::move(describe), std::move(value)});
        m_y -= kRowHeight;
    }

    /// A button across the column whose caption shows the setting; a press changes it.
    ui::Button& button(const std::string& name, std::function<std::string(const Settings&)> describe,
                       const std::function<void(Settings&)>& press, float width = kColumnWidth,
                       float offset = 0, bool ownRow = true) {
        ui::Button& b =
            makeButton(m_body, name, "", place(kColumnWidth, offset, width, 62), palette::kSlate, 32);
        engine::Ref<SettingsPanel> panel(&m_panel);
        b.onClick.add("SettingsPanel.Change", [panel, press] {
            if (panel)
                panel->Change(press);
        });
        // The button was made with an empty caption, so its child label is looked up here for
        // Refresh to write into.
        auto* caption = b.gameObject().getComponentInChildren<ui::Text>(true);
        m_panel.rows.push_back({engine::Ref<ui::Text>(caption), {}, std::move(describe), {}});
        // With `ownRow` false the next button lands on the same row, and the caller must end that
        // row with next() or with a button that takes the row.
        if (ownRow)
            m_y -= kRowHeight;
        return b;
    }
    void next() { m_y -= kRowHeight; }

    /// A small label on the right of the row to come (beside a heading), which does not take a row.
    ui::Text& aside(const std::string& name) {
        // Must be called before the heading it sits beside, because it uses the current row and
        // does not move down.
        return makeLabel(m_body, name, "", place(kColumnWidth, 150, 500), 24, ui::TextAnchor::MiddleRight,
                         false, palette::kMuted);
    }

    void text(const std::string& name, const std::string& body, float height) {
        Place p = place(kColumnWidth);
        // A place is centred on a normal row, so a taller block moves down by half the extra
        // height to keep its top edge in line. A height of 236 moves it by (236 - 64) / 2 = 86.
        p.position.y -= (height - kRowHeight) / 2;
        p.size.y = height;
        makeLabel(m_body, name, body, p, 28, ui::TextAnchor::UpperLeft, false, palette::kMuted);
        m_y -= height;
    }

private:
    /// A row's place: `width` wide, its centre `offset` from the column's centre.
    Place place(float columnWidth, float offset = 0, float width = 0, float height = kRowHeight - 10) const {
        // Anchored to the top middle of the body, with the centre half a row below `m_y`: the
        // first row sits at -32. A width of 0 means the full column.
        return {{0.5f, 1}, {m_x + offset, m_y - kRowHeight / 2}, {width > 0 ? width : columnWidth, height}};
    }

    GameObject& m_body;
    SettingsPanel& m_panel;
    float m_x;
    // The top edge of the next row, 0 at the top of the body and more negative with each row
    // taken.
    float m_y = 0;
};

void addSoundAndScreen(Column& c) {
    c.heading("Ses");
    c.slider(
        "AnaSes", 0, 100, [](const Settings& s) { return "Ana ses: " + percent(s.masterVolume); },
        [](const Settings& s) { return float(s.masterVolume); },
        [](Settings& s, int v) { s.masterVolume = v; });
    c.slider(
        "EfektSesi", 0, 100, [](const Settings& s) { return "Efektler: " + percent(s.effectsVolume); },
        [](const Settings& s) { return float(s.effectsVolume); },
        [](Settings& s, int v) { s.effectsVolume = v; });
    c.slider(
        "MotorSesi", 0, 100, [](const Settings& s) { return "Motor: " + percent(s.engineVolume); },
        [](const Settings& s) { return float(s.engineVolume); },
        [](Settings& s, int v) { s.engineVolume = v; });

    c.heading("Ekran");
    c.button(
        "TamEkran", [](const Settings& s) { return "Tam ekran: " + onOff(s.fullScreen); },
        [](Settings& s) { s.fullScreen = !s.fullScreen; });
    c.button(
        "PencereBoyutu",
        [](const Settings& s) {
            return "Pencere: " + std::to_string(s.windowWidth) + " × " + std::to_string(s.windowHeight);
        },
        [](Settings& s) {
            // The next larger size of the list, round to the smallest.
            const auto* next = std::find_if(kWindowSizes.begin(), kWindowSizes.end(), [&](glm::ivec2 size) {
                // Sizes are compared by area, so one that is not in the list still finds its
                // successor: 1366 × 768 (1,049,088) goes to 1600 × 900 (1,440,000).
                return size.x * size.y > s.windowWidth * s.windowHeight;
            });
            const glm::ivec2 size = next == kWindowSizes.end() ? kWindowSizes.front() : *next;
            s.windowWidth = size.x;
            s.windowHeight = size.y;
        });
    // Shares its row with the frame limit: 390 wide at -205 and 205, the two span -400 to -10 and
    // 10 to 400. Neither takes the row, so next() below does.
    c.button(
        "VSync", [](const Settings& s) { return "VSync: " + onOff(s.vsync); },
        [](Settings& s) { s.vsync = !s.vsync; }, 390, -205, false);
    c.button(
        "KareSiniri",
        [](const Settings& s) {
            return "Kare sınırı: " + (s.frameLimit == 0 ? std::string("Yok") : std::to_string(s.frameLimit));
        },
        [](Settings& s) {
            const auto* at = std::find(kFrameLimits.begin(), kFrameLimits.end(), s.frameLimit);
            // Steps to the next limit and wraps from the last to the first; a value not in the
            // list also goes to the first. The test for end() must come first, as `at + 1` may not
            // be formed from it.
            s.frameLimit =
                at == kFrameLimits.end() || at + 1 == kFrameLimits.end() ? kFrameLimits[0] : *(at + 1);
        },
        390, 205, false);
    c.next();
    c.slider(
        "ArayuzOlcegi", Settings::kMinUiScale, Settings::kMaxUiScale,
        [](const Settings& s) { return "Arayüz: " + percent(s.uiScale); },
        [](const Settings& s) { return float(s.uiScale); }, [](Settings& s, int v) { s.uiScale = v; });
}

void addGraphics(Column& c, SettingsPanel& panel) {
    // Made ahead of the heading so that both share one row. Refresh fills the text in, or empties
    // it when the service reports no software rasteriser.
    panel.softwareNote = engine::Ref<ui::Text>(&c.aside("YazilimCiziciNotu"));
    c.heading("Grafik");
    const struct {
        const char* name;
        const char* caption;
        GraphicsPreset preset;
    } presets[] = {{"GrafikDusuk", "Düşük", GraphicsPreset::Low},
                   {"GrafikOrta", "Orta", GraphicsPreset::Medium},
                   {"GrafikYuksek", "Yüksek", GraphicsPreset::High}};
    for (std::size_t i = 0; i < std::size(presets); ++i) {
        // The preset and the caption are copied for the callbacks, which outlive this function's
        // local table.
        const GraphicsPreset preset = presets[i].preset;
        const std::string caption = presets[i].caption;
        // The three buttons are 250 wide at -275, 0 and 275, which fills the column from -400 to
        // 400 with gaps of 25.
        ui::Button& button = c.button(
            presets[i].name,
            [preset, caption](const Settings& s) {
                // A preset counts as chosen when applying it would change nothing. Once the player
                // alters a setting that it covers, the brackets disappear, and no separate record
                // of the chosen preset is needed.
                return withPreset(s, preset) == s ? "[" + caption + "]" : caption;
            },
            [preset](Settings& s) { s = withPreset(s, preset); }, 250, (float(i) - 1) * 275, false);
        auto& look = button.gameObject().addComponent<ChosenLook>();
        look.face = engine::Ref<ui::Image>(button.gameObject().getComponent<ui::Image>());
        engine::Ref<ChosenLook> self(&look);
        // Asks the service afresh on each call, by the same test as the caption. It answers false
        // when the component or the service is gone.
        look.chosen = [self, preset] {
            const auto* service = self ? self->engine().find<SettingsService>() : nullptr;
            return service && withPreset(service->settings(), preset) == service->settings();
        };
    }
    c.next();
    c.button(
        "Golge",
        [](const Settings& s) {
            return "Gölgeler: " +
                   (s.shadowMapSize == 0 ? std::string("Kapalı") : std::to_string(s.shadowMapSize));
        },
        [](Settings& s) {
            const auto* at = std::find(kShadowMapSizes.begin(), kShadowMapSizes.end(), s.shadowMapSize);
            // Wraps like the frame limit: the last size and an unlisted one both lead to the
            // first.
            s.shadowMapSize = at == kShadowMapSizes.end() || at + 1 == kShadowMapSizes.end()
                                  ? kShadowMapSizes[0]
                                  : *(at + 1);
        },
        300, -250, false);
    // Sits beside the shadow button, which spans -400 to -100, and itself spans -80 to 400. It is
    // the one that takes the row, so no next() follows.
    c.button(
        "DinamikCozunurluk",
        [](const Settings& s) { return "Dinamik çözünürlük: " + onOff(s.dynamicResolution); },
        [](Settings& s) { s.dynamicResolution = !s.dynamicResolution; }, 480, 160);
    c.slider(
        "CizimMesafesi", 100, 3000,
        [](const Settings& s) { return "Çizim mesafesi: " + std::to_string(s.drawDistance) + " m"; },
        [](const Settings& s) { return float(s.drawDistance); },
        [](Settings& s, int v) { s.drawDistance = v; });
    c.slider(
        "CozunurlukOlcegi", 25, 100,
        [](const Settings& s) { return "Çözünürlük: " + percent(s.renderScale); },
        [](const Settings& s) { return float(s.renderScale); },
        [](Settings& s, int v) { s.renderScale = v; });
}

void addControls(Column& c) {
    c.heading("Kontroller");
    c.slider(
        "KameraHassasiyeti", 10, 400,
        [](const Settings& s) { return "Kamera hızı: " + percent(s.cameraSensitivity); },
        [](const Settings& s) { return float(s.cameraSensitivity); },
        [](Settings& s, int v) { s.cameraSensitivity = v; });
    c.button(
        "KameraTers", [](const Settings& s) { return "Kamerayı ters çevir: " + onOff(s.cameraInvert); },
        [](Settings& s) { s.cameraInvert = !s.cameraInvert; });
    c.slider(
        "DireksiyonHassasiyeti", 25, 200,
        [](const Settings& s) { return "Direksiyon: " + percent(s.steeringSensitivity); },
        [](const Settings& s) { return float(s.steeringSensitivity); },
        [](Settings& s, int v) { s.steeringSensitivity = v; });
    // A press moves to the next value and wraps after the third. The 3 in the callback must match
    // the number of TouchControls values, or an added one could not be reached.
    c.button(
        "EkranKontrolleri",
        [](const Settings& s) {
            switch (s.touchControls) {
            case TouchControls::Always:
                return std::string("Ekran kontrolleri: Her zaman");
            case TouchControls::Never:
                return std::string("Ekran kontrolleri: Gizli");
            case TouchControls::Auto:
                break;
            }
            return std::string("Ekran kontrolleri: Dokununca");
        },
        [](Settings& s) { s.touchControls = TouchControls((int(s.touchControls) + 1) % 3); });
}

// The block's height is a fixed number and is not measured from the text, so a longer key list
// needs a larger one here.
void addKeys(Column& c) {
    c.heading("Tuşlar");
    // The driving keys as the coach's own help line lists them, then the desktop's.
    c.text("TusListesi",
           keysHelp(kTripControls) +
               "\nEsc ya da kumandanın Start tuşu: duraklat · F11 ya da Alt+Enter: tam ekran · "
               "Kamera: sağ fare tuşuyla ya da parmakla sürükle",
           236);
}

void addPadButtons(Column& c) {
    c.heading("Oyun kumandası");
    c.text("GamepadListesi", padButtonsHelp(kTripControls), 170);
}

} // namespace

GameObject& makeSettingsPanel(GameObject& canvas) {
    Dialog d = makeDialog(canvas, "AyarlarPanel", "Ayarlar", {1800, 1000});
    SettingsPanel& panel = d.root.addComponent<SettingsPanel>();
    // The columns are 800 wide and centred at -430 and 430, which leaves 60 between them.
    Column left(d.body, panel, -430);
    addSoundAndScreen(left);
    // Calls on one Column stack downwards in the order made. The left one ends 876 down (10 rows
    // of 64 and a text of 236) and the right one 874 down (11 rows and 170), so an added row has
    // to fit the dialog's height of 1000 along with its title.
    addKeys(left);
    Column right(d.body, panel, 430);
    addControls(right);
    addGraphics(right, panel);
    addPadButtons(right);
    return d.root;
}

} // namespace sefer::content
