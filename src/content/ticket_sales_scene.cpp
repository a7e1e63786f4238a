// Ticket sales (5): the price slider with what the price would bring (passengers, income, the coach's
// seats filling), the sale, and the start of the trip. Going back refunds a held refreshment package
// before it returns to the company screen.

#include "content/bind_operation.h"
#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/ticket_prices.h"
#include "content/ui_kit.h"
#include "platform/ui/slider.h"
#include "state/coach_models.h"
#include "state/menu_contract.h"
#include "state/money_text.h"
#include "state/scene_contract.h"
#include "trip/bilet_satis.h"
#include "trip/satis_araligi.h"

#include <algorithm>
#include <string>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr float kMinPrice = ticketPrice::kMin;
constexpr float kMaxPrice = ticketPrice::kMax;
constexpr float kStartPrice = ticketPrice::kStart;
// The end labels are placed from this width, 40 inward from each end of the track: at -450 + 40 =
// -410 and 450 - 40 = 410.
constexpr float kTrackWidth = 900;

/// The price slider: a track with its fill and a round handle; taps anywhere on its height move it.
ui::Slider& makePriceSlider(GameObject& parent) {
    ui::Slider& slider = makeSlider(parent, "FiyatSlider", {{0.5f, 1}, {0, -198}, {kTrackWidth, 96}},
                                    kMinPrice, kMaxPrice, kStartPrice);

    makeLabel(parent, "EnDusukFiyat", paraYazisi(static_cast<int>(kMinPrice)),
              {{0.5f, 1}, {-kTrackWidth / 2 + 40, -272}, {160, 44}}, 30, ui::TextAnchor::MiddleCenter, false,
              palette::kMuted);
    makeLabel(parent, "EnYuksekFiyat", paraYazisi(static_cast<int>(kMaxPrice)),
              {{0.5f, 1}, {kTrackWidth / 2 - 40, -272}, {160, 44}}, 30, ui::TextAnchor::MiddleCenter, false,
              palette::kMuted);
    return slider;
}

constexpr int kSeatsPerRow = 28;
constexpr float kSeatPitch = 38;

/// Seat pictures in rows under the slider ("Koltuk0", "Koltuk1", …), as many as the largest coach has;
/// the sale fills and hides them for the coach in use.
void makeSeats(GameObject& parent, BiletSatış& sale) {
    int most = 0;
    for (const CoachModel& model : coachModels())
        most = std::max(most, koltukSayisi(model.name));
    GameObject& seats =
        makeRect(parent, "Koltuklar", {{0.5f, 1}, {0, -395}, {kSeatsPerRow * kSeatPitch, 90}});
    for (int i = 0; i < most; ++i) {
        const int column = i % kSeatsPerRow, row = i / kSeatsPerRow;
        ui::Image& seat =
            makePanel(seats, "Koltuk" + std::to_string(i),
                      {{0, 1}, {kSeatPitch * (float(column) + 0.5f), -22 - 46 * float(row)}, {30, 38}},
                      palette::kCard, 8);
        sale.koltuklar.emplace_back(&seat);
    }
    sale.kesinRenk = palette::kGold;
    sale.belkiRenk = palette::kTeal;
    sale.bosRenk = palette::kCard;
}

} // namespace

void buildTicketSales(engine::Scene& scene) {
    ScreenFrame frame = makeScreenFrame(scene, "Bilet Satışı", "");
    GameObject& card =
        makePanel(frame.canvas, "BiletKarti", {{0.5f, 0.5f}, {0, -10}, {1160, 740}}, palette::kPanel, 32)
            .gameObject();
    BiletSatış& sale = card.addComponent<BiletSatış>();

    ui::Text& shown = makeLabel(card, "Gosterim", "", {{0.5f, 1}, {0, -75}, {1060, 90}}, 54,
                                ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    ui::Slider& slider = makePriceSlider(card);
    ui::Text& expected = makeLabel(card, "Beklenti", "", {{0.5f, 1}, {0, -318}, {1060, 50}}, 30,
                                   ui::TextAnchor::MiddleCenter, false, palette::kWhite);
    makeSeats(card, sale);
    makeLabel(card, "Aciklama", "Ucuz bilet ve ikram paketi daha çok yolcu getirir.",
              {{0.5f, 1}, {0, -470}, {1060, 44}}, 28, ui::TextAnchor::MiddleCenter, false, palette::kMuted);
    ui::Button& sell = makeButton(card, menu_screen::SatisButonu, "Biletleri Sat",
                                  {{0.5f, 1}, {0, -555}, {480, 100}}, palette::kTeal, 44);
    ui::Text& result = makeLabel(card, "SonMesaj", "", {{0.5f, 1}, {0, -670}, {1060, 100}}, 38,
                                 ui::TextAnchor::MiddleCenter, true, palette::kGold);

    sale.gosterim = engine::Ref<ui::Text>(&shown);
    sale.slider = engine::Ref<ui::Slider>(&slider);
    sale.sonmesaj = engine::Ref<ui::Text>(&result);
    sale.beklenti = engine::Ref<ui::Text>(&expected);
    bindOperation(sell.onClick, sale, &BiletSatış::BiletSatışaBaşla, "BiletSatışaBaşla");
    markMainAction(sell);

    // The refund first, then the way back; the company screen's back button then finds nothing to refund.
    ui::Button& back = makeButton(frame.canvas, controls::GeriButonu, "Geri", {{0, 0}, {200, 90}, {300, 104}},
                                  palette::kSlate);
    bindOperation(back.onClick, sale, &BiletSatış::GeriGit, "GeriGit");
    bindOperation(back.onClick, frame.manager, &ButtonManager::OncekiSahneyeDon, "OncekiSahneyeDon");
    markBackAction(back);

    ui::Button& start = makeButton(frame.canvas, menu_screen::SeferBaslaButonu, "Sefere Başla",
                                   {{1, 0}, {-240, 90}, {380, 104}}, palette::kAmber);
    bindOperation(start.onClick, frame.manager, &ButtonManager::SeferBasla, "SeferBasla");
    frame.manager.uyari =
        engine::Ref<ui::Text>(&makeLabel(frame.canvas, "SeferUyari", "", {{0.5f, 0}, {0, 200}, {1500, 70}},
                                         34, ui::TextAnchor::MiddleCenter, true, palette::kAmber));
}

} // namespace sefer::content
