/*
 * Waits for the object tagged as the player, binds to it, then on each update uses its ground
 * position to refresh the dashboard readout and the title. addRouteGuide prepares plans and hidden
 * marks for both roles; takeCoach picks one of them, so m_plan may be dereferenced only after it
 * has run.
 */
#include "content/route_guide.h"

#include "content/guide_marks.h"
#include "content/guide_readout.h"

#include "bus/sehir_rolu.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "state/scene_contract.h"

namespace sefer::content {

void RouteGuide::takeCoach(engine::GameObject& coach) {
    m_coach = coach.ref();
    m_readout = coach.getComponentInChildren<GuideReadout>(true);
    const bool start = baslangicSehri(*this);
    // Points into this component's own members, so the plan must not outlive the guide.
    m_plan = start ? &departure : &arrival;
    if (departureMarks)
        departureMarks->setActive(start);
    if (arrivalMarks)
        arrivalMarks->setActive(!start);
    m_names.city = cityName;
    m_names.start = start;
    // The far end of the trip: the saved destination when this is the start city, the saved start
    // otherwise.
    m_names.other = std::string(provinceName(prefsOf(*this).getInt(start ? keys::Bitis : keys::Baslangic)));
}

void RouteGuide::update() {
    if (!m_coach) {
        engine::GameObject* coach = scene().findWithTag(tags::Player);
        if (!coach)
            return;
        takeCoach(*coach);
    }
    const glm::vec3 p = m_coach->transform().position();
    const glm::vec2 at{p.x, p.z};
    if (m_readout) {
        const float travelled = m_plan->nearestAlong(at);
        const GuideGoal* goal = m_plan->nextGoal(travelled);
        // With no goal left ahead, an empty text is shown in place of the last goal.
        m_readout->show(goal ? goalReadout(*goal, m_plan->remaining(*goal, at, travelled)) : std::string());
    }
    if (title) {
        std::string place = placeTitle(layout, m_names, at);
        if (title->text != place)
            title->text = std::move(place);
    }
}

RouteGuide& addRouteGuide(engine::Scene& scene, const CityLayout& layout, std::string cityName,
                          engine::ui::Text& title) {
    auto& guide = scene.createObject("RotaRehberi").addComponent<RouteGuide>();
    guide.departure = departureGuide(layout);
    guide.arrival = arrivalGuide(layout);
    guide.layout = layout;
    // Both guides are already derived from the full layout; only the kept copy, which placeTitle
    // reads, loses its houses and trees.
    guide.layout.houses.clear();
    guide.layout.trees.clear();
    guide.cityName = std::move(cityName);
    guide.title = engine::Ref<engine::ui::Text>(&title);
    guide.departureMarks = addGuideMarks(scene, guide.departure, "GidisRehberi").ref();
    guide.arrivalMarks = addGuideMarks(scene, guide.arrival, "VarisRehberi").ref();
    guide.departureMarks->setActive(false);
    guide.arrivalMarks->setActive(false);
    return guide;
}

} // namespace sefer::content
