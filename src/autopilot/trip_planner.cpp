#include "autopilot/trip_planner.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "state/coach_models.h"
#include "state/keys.h"
#include "state/menu_contract.h"
#include "state/provinces.h"
#include "state/scene_indices.h"
#include "trip/bilet_satis.h"
#include "trip/ikram.h"
#include "trip/terminal_fiyati.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sefer::autopilot {

namespace {

/// The longest a screen may take to open; the loading scene builds the city within it.
constexpr double kSceneTimeout = 30.0;
/// Ticket prices up to this sell nothing at all.
constexpr int kMinSellingPrice = 50;
/// The dearest price the autopilot asks: dearer still sells, but fewer seats.
constexpr int kMaxAskedPrice = 100;
/// The preparation's screens lie at most this many ways back from the main menu.
constexpr int kMaxStepsBack = 6;
/// Presses of a purchase or of the route's continue while the saved game refuses them (a full disk).
constexpr int kSaveAttempts = 5;
constexpr const char* kBack = controls::GeriButonu;
constexpr const char* kRefreshmentBack = menu_screen::IkramGeriButonu;

std::vector<int> ownedTerminals(const scenario::ScenarioDriver& d) {
    std::vector<int> owned;
    for (const auto& p : provinces())
        if (d.prefInt(keys::terminalKey(p.plate)) == 1)
            owned.push_back(p.plate);
    return owned;
}

std::string labelOf(engine::GameObject& o) {
    auto* text = o.getComponentInChildren<engine::ui::Text>();
    return text ? text->text : std::string();
}

} // namespace

std::string TripPlanner::tap(std::string_view objectName) {
    const scenario::StepResult r = m_hand.tap(objectName);
    return r.ok ? std::string() : r.message;
}

// The timeout is counted in stepped frames times the fixed frame time, not by a wall clock. A
// scene already open costs no frame, and the check after the loop catches one that opened on the
// last.
bool TripPlanner::waitForScene(int buildIndex, double seconds) {
    const double step = double(m_driver.engine().config().fixedFrameTime);
    for (double waited = 0; waited <= seconds; waited += step) {
        if (m_driver.sceneIndex() == buildIndex)
            return true;
        m_driver.frames(1);
    }
    return m_driver.sceneIndex() == buildIndex;
}

std::string TripPlanner::reachMenu() {
    if (!waitForScene(scenes::AnaMenu, kSceneTimeout))
        return "the main menu did not open";
    m_driver.frames(1);
    // A new game offers the tutorial first; the autopilot declines it.
    if (m_driver.isActive(menu_screen::TutorialHayir))
        return tap(menu_screen::TutorialHayir);
    return {};
}

std::string TripPlanner::buyTerminal(TripPlan& plan) {
    if (ownedTerminals(m_driver).size() >= 2)
        return {};
    const int money = m_driver.prefInt(keys::Para);
    std::vector<int> affordable;
    for (const auto& p : provinces())
        if (m_driver.prefInt(keys::terminalKey(p.plate)) != 1 && terminalFiyati(p.population) <= money)
            affordable.push_back(p.plate);
    if (affordable.empty())
        return {};
    if (std::string why = tap(menu_screen::Terminaller); !why.empty())
        return why;
    // Markers crowd each other in the west: try cities in a random order until one can be tapped.
    for (std::size_t left = affordable.size(); left > 0; --left) {
        const std::size_t pick = std::size_t(m_random.range(0, int(left)));
        const int plate = affordable[pick];
        affordable[pick] = affordable[left - 1];
        if (!m_hand.tap(keys::terminalKey(plate)))
            continue;
        // A purchase the saved game refused (a full disk for a moment) is tried again.
        for (int attempt = 0; attempt < kSaveAttempts && m_driver.prefInt(keys::terminalKey(plate)) != 1;
             ++attempt)
            if (std::string why = tap(menu_screen::SatinAlButonu); !why.empty())
                return why;
        if (m_driver.prefInt(keys::terminalKey(plate)) != 1)
            return "the terminal of " + std::to_string(plate) + " was not bought";
        plan.spent += terminalFiyati(provinces()[std::size_t(plate - 1)].population);
        break;
    }
    return tap(menu_screen::KapatButonu);
}

std::string TripPlanner::planRoute(TripPlan& plan) {
    std::vector<int> owned = ownedTerminals(m_driver);
    if (owned.size() < 2)
        return "fewer than two terminals are owned";
    if (const auto& route = m_settings.route) {
        const auto isOwned = [&](int plate) {
            return std::find(owned.begin(), owned.end(), plate) != owned.end();
        };
        if (route->first == route->second || !isOwned(route->first) || !isOwned(route->second))
            return "the route " + std::to_string(route->first) + " → " + std::to_string(route->second) +
                   " is not between two owned terminals";
        plan.from = route->first;
        plan.to = route->second;
    } else {
        const std::size_t a = std::size_t(m_random.range(0, int(owned.size())));
        plan.from = owned[a];
        owned.erase(owned.begin() + std::ptrdiff_t(a));
        plan.to = owned[std::size_t(m_random.range(0, int(owned.size())))];
    }

    if (std::string why = tap(menu_screen::SefereCik); !why.empty())
        return why;
    if (!waitForScene(scenes::RotaSecimi, kSceneTimeout))
        return "the route screen did not open";
    m_driver.frames(1);
    for (int plate : {plan.from, plan.to})
        if (std::string why = tap(keys::terminalKey(plate)); !why.empty())
            return why;
    // A route the saved game refused stays on the map and is stored by continuing again.
    for (int attempt = 0; attempt < kSaveAttempts && m_driver.isActive(menu_screen::RotaDevamButonu);
         ++attempt)
        if (std::string why = tap(menu_screen::RotaDevamButonu); !why.empty())
            return why;
    if (m_driver.prefInt(keys::Baslangic) != plan.from || m_driver.prefInt(keys::Bitis) != plan.to)
        return "the route was not stored";

    if (m_driver.prefInt(keys::Para) >= kIkramFiyati) {
        if (std::string why = tap(menu_screen::IkramSatinAlButonu); !why.empty())
            return why;
        plan.refreshment = m_driver.prefInt(keys::Ikram) == 1;
        if (plan.refreshment)
            plan.spent += kIkramFiyati;
    }
    return tap(controls::DevamButonu);
}

std::string TripPlanner::chooseCoach(TripPlan& plan) {
    if (!waitForScene(scenes::Garaj, kSceneTimeout))
        return "the garage did not open";
    m_driver.frames(1);
    const std::string wanted = m_settings.coach.empty() ? m_driver.prefText(keys::Otobus) : m_settings.coach;
    if (!findCoachModel(wanted))
        return "\"" + wanted + "\" is not a coach model";
    if (m_driver.prefInt(wanted) != 1)
        return "the " + wanted + " is not owned";
    for (std::size_t i = 0; i < kCoachModelCount; ++i) {
        engine::GameObject* pick =
            m_driver.engine().activeScene().find(menu_screen::OtobusButonu + std::to_string(i));
        if (!pick || labelOf(*pick) != wanted)
            continue;
        if (scenario::StepResult r = m_hand.tap(*pick); !r)
            return r.message;
        // The garage's use button chooses the coach on show; it is hidden when that one is already chosen.
        if (m_driver.isActive(menu_screen::KullanButonu))
            if (std::string why = tap(menu_screen::KullanButonu); !why.empty())
                return why;
        break;
    }
    plan.coach = m_driver.prefText(keys::Otobus);
    if (plan.coach != wanted)
        return "the garage did not choose the " + wanted;
    return tap(controls::DevamButonu);
}

std::string TripPlanner::chooseCompany(TripPlan& plan) {
    if (!waitForScene(scenes::FirmaSecimi, kSceneTimeout))
        return "the company screen did not open";
    m_driver.frames(1);
    // Company buttons are numbered (FirmaButonu1, 2 …); take one a finger can reach in the list as it stands.
    std::vector<engine::GameObject*> buttons;
    std::vector<engine::GameObject*> stack;
    for (const auto& root : m_driver.engine().activeScene().roots())
        stack.push_back(root.get());
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy())
            continue;
        if (o->name().starts_with(menu_screen::FirmaButonu))
            buttons.push_back(o);
        for (const auto& c : o->children())
            stack.push_back(c.get());
    }
    while (!buttons.empty()) {
        const std::size_t pick = std::size_t(m_random.range(0, int(buttons.size())));
        engine::GameObject* button = buttons[pick];
        buttons.erase(buttons.begin() + std::ptrdiff_t(pick));
        if (m_hand.tap(*button))
            break;
    }
    plan.company = m_driver.prefText(keys::SecilenFirma);
    return tap(controls::DevamButonu);
}

std::string TripPlanner::sellAndStart(TripPlan& plan) {
    if (!waitForScene(scenes::BiletSatisi, kSceneTimeout))
        return "the ticket screen did not open";
    m_driver.frames(1);
    const auto sales = m_driver.engine().activeScene().findObjectsOfType<BiletSatış>();
    if (sales.empty() || !sales.front()->slider)
        return "the ticket screen has no price slider";
    const BiletSatış& sale = *sales.front();
    const engine::ui::Slider& slider = *sale.slider;
    // A price that sells (above kMinSellingPrice) and not dearer than most players would ask; the finger
    // lands where that price lies on the track, and moves again if the slider read it otherwise.
    const float wanted = float(m_random.range(kMinSellingPrice + 4, kMaxAskedPrice + 1));
    float fraction = (wanted - slider.minValue) / (slider.maxValue - slider.minValue);
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (scenario::StepResult r = m_hand.tapAt(slider.gameObject().name(), fraction); !r)
            return r.message;
        const float off = slider.value() - wanted;
        if (std::abs(off) < 3.0f)
            break;
        fraction -= off / (slider.maxValue - slider.minValue);
    }
    if (std::string why = tap(menu_screen::SatisButonu); !why.empty())
        return why;
    plan.tickets = sale.satissayisi;
    plan.ticketPrice = int(std::trunc(slider.value()));
    plan.revenue = m_driver.prefInt(keys::KAZANC);
    if (std::string why = tap(menu_screen::SeferBaslaButonu); !why.empty())
        return why;
    if (!waitForScene(scenes::cityIndex(plan.from), kSceneTimeout))
        return "the start city did not open";
    return {};
}

// Steps back until the main menu is the scene. Closing the refreshment panel uses up a step but
// stays on its screen, so only the screens' own back button is followed by a wait. plan may be
// null; then no refund is counted.
std::string TripPlanner::backToMenu(TripPlan* plan) {
    for (int step = 0; step < kMaxStepsBack; ++step) {
        const int scene = m_driver.sceneIndex();
        if (scene == scenes::AnaMenu)
            return {};
        // The refreshment panel's way back keeps to its screen; the screens' own lead one screen back.
        const char* back = m_driver.isActive(kRefreshmentBack) ? kRefreshmentBack : kBack;
        // Sampled before the tap, so that a package held then and gone afterwards counts as given
        // back and its price comes off spent.
        const bool packageHeld = m_driver.prefInt(keys::Ikram) == 1;
        if (m_driver.isActive(back))
            if (std::string why = tap(back); !why.empty())
                return why;
        if (plan && packageHeld && m_driver.prefInt(keys::Ikram) != 1)
            plan->spent -= kIkramFiyati;
        // On the way somewhere (the loading scene, or the screen the tap opens) the frames run on.
        if (back == kBack && !waitForOtherScene(scene, kSceneTimeout))
            return "no way back to the main menu from scene " + std::to_string(scene);
    }
    return "the main menu is more than " + std::to_string(kMaxStepsBack) + " screens back";
}

bool TripPlanner::waitForOtherScene(int buildIndex, double seconds) {
    const double step = double(m_driver.engine().config().fixedFrameTime);
    for (double waited = 0; waited <= seconds && m_driver.sceneIndex() == buildIndex; waited += step)
        m_driver.frames(1);
    return m_driver.sceneIndex() != buildIndex;
}

std::string TripPlanner::attempt(TripPlan& plan) {
    // The order is that of the screens: from chooseCoach() on, each step first waits for the scene
    // the one before opens. plan is filled in along the way, so spent holds even when a later step
    // fails.
    for (auto step : {&TripPlanner::buyTerminal, &TripPlanner::planRoute, &TripPlanner::chooseCoach,
                      &TripPlanner::chooseCompany, &TripPlanner::sellAndStart})
        if (std::string why = (this->*step)(plan); !why.empty())
            return why;
    return {};
}

PlanResult TripPlanner::plan() {
    TripPlan plan;
    // Captures plan by reference, so a failure reports the money spent up to that moment, refunds
    // included.
    const auto failed = [&](const std::string& why) {
        return PlanResult{std::nullopt, why, plan.moneyBefore, plan.spent};
    };
    for (int attempt = 1;; ++attempt) {
        std::string why = reachMenu();
        // The balance the trip's purchases are counted from, once the menu (and a new game's money) is there.
        if (attempt == 1)
            plan.moneyBefore = m_driver.prefInt(keys::Para);
        if (why.empty())
            why = this->attempt(plan);
        if (why.empty())
            return {plan, {}, plan.moneyBefore, plan.spent};
        // Only the main menu's garage and livery screen open behind the preparation's back; any other
        // failure stands.
        const int scene = m_driver.sceneIndex();
        // No step leads to the skin screen. The garage has its own step, but once that has set the
        // coach, a failure there is final.
        const bool sentAside = scene == scenes::SkinEkrani || (scene == scenes::Garaj && plan.coach.empty());
        if (!sentAside || attempt == kAttempts)
            return failed(why);
        if (std::string back = backToMenu(&plan); !back.empty())
            return failed(why + "; then " + back);
        // The choices start over, but what was paid stays counted: a terminal bought in the
        // dropped attempt is still owned, and buyTerminal() finds it next time.
        plan = TripPlan{.moneyBefore = plan.moneyBefore, .spent = plan.spent};
    }
}

} // namespace sefer::autopilot
