/*
 * Turns a trip's passenger counts into a line of label text. start settles once whether the
 * counter applies in this city; update then derives the counts, passes them to text and remembers
 * when everyone was first in.
 */
#include "content/boarding_counter.h"

#include "bus/sehir_rolu.h"
#include "bus/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

#include <cmath>
#include <utility>

namespace sefer::content {

std::string BoardingCounter::text(int in, int total, double secondsLeft) {
    std::string out = "Perondaki yolcular: " + std::to_string(in) + " / " + std::to_string(total);
    if (in == total)
        return out + " — hepsi bindi";
    if (secondsLeft < 0)
        return out;
    // Whole seconds counting down, as a clock shows them; red for the last ten.
    const int seconds = int(std::ceil(secondsLeft));
    // Rounding up comes before the test: 9.2 seconds left gives a red 10, 10.4 a plain 11.
    const std::string left = std::to_string(seconds) + " sn";
    return out + " — " + (seconds <= 10 ? "<color=red>" + left + "</color>" : left);
}

void BoardingCounter::start() {
    m_startCity = baslangicSehri(*this);
    if (label)
        label->text.clear();
}

void BoardingCounter::update() {
    if (!m_startCity || !trip || !label)
        return;
    const int total = int(trip->aihumans.size());
    if (total == 0)
        return;
    // Without an aiparent nobody counts as waiting, so the whole total reads as in.
    const int left = trip->aiparent ? int(trip->aiparent->childCount()) : 0;
    const int in = total - left;
    const double now = engine().time().time();
    // Set once and not reset here, so the label stays clear afterwards.
    if (in == total && m_allInAt < 0)
        m_allInAt = now;
    if (m_allInAt >= 0 && now - m_allInAt > kAllInShownFor) {
        label->text.clear();
        return;
    }
    if (std::string now = text(in, total, trip->IptaleKalanSure()); now != label->text)
        label->text = std::move(now);
}

} // namespace sefer::content
