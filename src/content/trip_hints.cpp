/*
 * Runs a small state machine over the trip's flags: start() picks the first step by whether this
 * is the departure city, and each update() lets next() advance it by at most one step. The box and
 * its text are written only when the step differs from the one last shown. Entering CarryOn also
 * stores 0 under kHintsKey, which turns the hints off for later trips.
 */
#include "content/trip_hints.h"

#include "content/city_target_bay.h"
#include "content/coach_keys.h"

#include "bus/door_control.h"
#include "bus/sehir_rolu.h"
#include "bus/vehicle_controller.h"
#include "platform/core/scene.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/text.h"
#include "state/game_prefs.h"
#include "state/scene_contract.h"

#include <glm/geometric.hpp>

namespace sefer::content {

namespace {

std::string key(CoachControl control) {
    return std::string("<b>") + keyCaption(coachKey(control)) + "</b>";
}

/// The number of the lit bay, read off its zone's name ("PeronAlani3").
int litBay(engine::Scene& scene) {
    const engine::GameObject* target = scene.find(kTargetBayName);
    // 0 stands for no lit bay or a zone name without digits, and hint() then leaves the number
    // out. "PeronAlani3" is cut at its first digit to "3".
    if (!target || !target->parent())
        return 0;
    const std::string& zone = target->parent()->name();
    const std::size_t digits = zone.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::stoi(zone.substr(digits));
}

} // namespace

std::string TripHints::hint(Step step, int bay) {
    switch (step) {
    case Step::Engine:
        return "Motoru çalıştır: " + key(CoachControl::Engine);
    case Step::OpenDoor:
        return "Ön kapıyı aç: " + key(CoachControl::FrontDoor) + "\nYolcular kapıya yürüyüp biner.";
    case Step::Boarding:
        return "Yolcuların binmesini bekle.";
    case Step::CloseDoor:
        return "Ön kapıyı kapat: " + key(CoachControl::FrontDoor);
    case Step::Drive:
        return "Rehberi izleyerek şehrin çıkışına sür.\n<b>W</b>/<b>S</b> gaz ve geri, <b>A</b>/<b>D</b> "
               "direksiyon, " +
               key(CoachControl::Brake) + " fren.";
    case Step::Toll:
        return "Gişe yaklaşıyor: yavaşla, bariyer açılınca geç.";
    case Step::Restart:
        return "Varış şehrine geldin, motor kapalı.\nMotoru çalıştır: " + key(CoachControl::Engine);
    case Step::Park:
        return "Işıklı perona park et" + (bay > 0 ? " (Peron " + std::to_string(bay) + ")" : std::string()) +
               ".\nDört park sensörü lambası yeşil yanınca sefer tamamlanır.";
    case Step::CarryOn:
        return "<b>Devam Et</b>'e bas (" + key(CoachControl::CarryOn) + "): sefer geliri kasana eklenir.";
    case Step::Done:
        break;
    }
    return {};
}

void AskForTripHints::start() {
    prefsOf(*this).setInt(kHintsKey, 1);
}

void TripHints::start() {
    // An absent key counts as wanted, so find() has to tell it apart from a stored value; of the
    // stored values only 1 shows the hints.
    const engine::PreferenceValue* wanted = prefsOf(*this).find(kHintsKey);
    const bool show = !wanted || prefsOf(*this).getInt(kHintsKey) == 1;
    if (!show) {
        m_step = Step::Done;
    } else if (baslangicSehri(*this)) {
        m_step = Step::Engine;
        for (engine::GameObject* booth : scene().findAllWithTag(tags::Gise))
            m_booths.emplace_back(booth);
    } else {
        m_step = Step::Restart;
        m_bay = litBay(scene());
    }
    update();
}

TripHints::Step TripHints::next(Step step) const {
    if (!trip)
        return Step::Done;
    switch (step) {
    case Step::Engine:
        // An opened door counts too, so a player who skips ahead isn't held here; the following
        // update then moves on to Boarding.
        return trip->motor || trip->ilkkapiAcildi ? Step::OpenDoor : step;
    case Step::OpenDoor:
        return trip->ilkkapiAcildi ? Step::Boarding : step;
    case Step::Boarding:
        return trip->repeat1 ? Step::CloseDoor : step;
    case Step::CloseDoor:
        return doors && doors->door1 ? step : Step::Drive;
    case Step::Drive:
    case Step::Toll:
        // Neither step leads further: Toll holds while a booth is ahead, and Drive returns once it
        // is passed.
        return tollAhead() ? Step::Toll : Step::Drive;
    case Step::Restart:
        // Tested before the motor, so a result that is already showing skips Park.
        if (trip->goster)
            return Step::CarryOn;
        return trip->motor ? Step::Park : step;
    case Step::Park:
        return trip->goster ? Step::CarryOn : step;
    case Step::CarryOn:
    case Step::Done:
        break;
    }
    return step;
}

bool TripHints::tollAhead() const {
    const glm::vec3 at = transform().position();
    const glm::vec3 forward = transform().forward();
    for (const auto& booth : m_booths) {
        if (!booth)
            continue;
        const glm::vec3 to = booth->transform().position() - at;
        // Distance along the coach's heading, with the sideways offset ignored: a booth 100 m
        // ahead and 50 m aside gives 100 and counts, one behind gives a negative value.
        const float ahead = glm::dot(to, forward);
        if (ahead > 0 && ahead < kTollAhead)
            return true;
    }
    return false;
}

void TripHints::update() {
    if (m_step != Step::Done) {
        const Step was = m_step;
        m_step = next(m_step);
        // The result of a taught trip: the next trip goes without hints.
        if (was != Step::CarryOn && m_step == Step::CarryOn)
            prefsOf(*this).setInt(kHintsKey, 0);
    }
    // m_shown starts empty, so the first call gets past this even for Done, which has to hide the
    // box.
    if (m_step == m_shown)
        return;
    m_shown = m_step;
    if (box)
        box->setActive(m_step != Step::Done);
    if (text && m_step != Step::Done)
        text->text = hint(m_step, m_bay);
}

} // namespace sefer::content
