/*
 * Both looks derive what they show from the route manager's current choice. RouteMarkerLook
 * reapplies size, corners and rings every frame, while RouteOverlay rebuilds its line and texts
 * only when the pair of ends changes, taking them from roadRoute, estimateTrip and satisAraligi.
 */
#include "content/route_map_looks.h"

#include "content/map_frame.h"
#include "content/road_network.h"
#include "content/ticket_prices.h"
#include "platform/core/engine.h"
#include "platform/ui/number_format.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/money_text.h"
#include "state/provinces.h"
#include "trip/satis_araligi.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sefer::content {

namespace ui = engine::ui;

namespace {
/// The ticket prices the income is estimated over: the slider's whole lira that sell seats.
constexpr int kLowestSellingPrice = 51;
constexpr int kHighestPrice = static_cast<int>(ticketPrice::kMax);

std::string km(double value, const ui::Locale& locale) {
    return ui::formatN0(static_cast<long long>(std::lround(value)), locale) + " km";
}
} // namespace

// Decided by which image the manager refers to, not by the colour painted on it. The start is
// tested first, and a marker with unset references counts as Owned.
RouteMarkerLook::Role RouteMarkerLook::role() const {
    if (!yonetim || !face)
        return Role::Owned;
    if (yonetim->colorBaslangic == face.get())
        return Role::Start;
    if (yonetim->colorBitis == face.get())
        return Role::Destination;
    return Role::Owned;
}

void RouteMarkerLook::lateUpdate() {
    if (!face)
        return;
    const Role r = role();
    const float size = r == Role::Owned ? kIdleSize : kChosenSize;
    if (auto* rect = gameObject().getComponent<ui::RectTransform>())
        rect->sizeDelta = {size, size};
    // Half the side makes a disc, 12 for an idle marker of 24 and 16 for a start of 32; the
    // destination's 5 only rounds the corners of its square.
    face->cornerRadius = r == Role::Destination ? 5.0f : size / 2;
    if (startRing)
        startRing->setActive(r == Role::Start);
    if (destinationRing)
        destinationRing->setActive(r == Role::Destination);
}

std::string RouteOverlay::durationText(int minutes) {
    // Negative input counts as 0. 275 minutes split into 4 hours and 35 minutes; below one hour
    // the hours are left out, so 45 gives "45 dk".
    minutes = std::max(minutes, 0);
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0)
        return std::to_string(rest) + " dk";
    return std::to_string(hours) + " sa " + std::to_string(rest) + " dk";
}

void RouteOverlay::lateUpdate() {
    if (!yonetim)
        return;
    const bool chosen = yonetim->baslangic != 0 && yonetim->bitis != 0 && yonetim->bitisSecildi;
    const int from = chosen ? yonetim->baslangic : 0;
    const int to = chosen ? yonetim->bitis : 0;
    // An incomplete choice counts as the pair 0, 0. The fields start at -1, so the first pass gets
    // through even with nothing chosen and clears the labels.
    if (from == m_from && to == m_to)
        return;
    m_from = from;
    m_to = to;

    const MapFrame frame = turkeyMapFrame();
    if (road) {
        road->points.clear();
        if (chosen)
            for (int plate : roadRoute(from, to).plates) {
                const Province& p = provinces()[static_cast<std::size_t>(plate - 1)];
                road->points.push_back(frame.toLocal(p.latitude, p.longitude));
            }
        road->setVerticesDirty();
    }
    const ui::Locale& locale = ui::currentLocale(engine());
    if (!chosen) {
        for (auto* label : {distance.get(), duration.get(), income.get()})
            if (label)
                label->text.clear();
        return;
    }
    const TripEstimate trip = estimateTrip(from, to);
    if (distance)
        distance->text = "Mesafe: <b>" + km(trip.roadKm, locale) + "</b> yol, " +
                         km(trip.straightKm, locale) + " kuş uçuşu";
    if (duration)
        duration->text = "Sürüş süresi: <b>" + durationText(trip.minutes) + "</b>";
    if (income) {
        // The most a sale can be expected to bring, as the ticket bands give it for the chosen coach and
        // no refreshment package: the price whose band's middle times the price is largest.
        const int seats = koltukSayisi(prefsOf(*this).getString(keys::Otobus));
        double best = 0;
        // Prices with a missing or empty band are skipped. The middle treats ust as exclusive: alt
        // 10 and ust 21 average 15 seats, which at a price of 100 makes a candidate of 1500. If no
        // price qualifies, best stays 0.
        for (int price = kLowestSellingPrice; price <= kHighestPrice; ++price)
            if (const auto band = satisAraligi(price, seats, false); band && band->ust > band->alt)
                best = std::max(best, price * (band->alt + band->ust - 1) / 2.0);
        income->text = seats <= 0 ? std::string()
                                  : "Beklenen gelir: en çok <b><color=#FFD75C>" +
                                        paraYazisi(std::lround(best)) + "</color></b>'ye kadar";
    }
}

} // namespace sefer::content
