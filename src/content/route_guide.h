#pragma once
// The city's route guide at work: once the trip's coach stands in the city it shows the guide of the
// city's role on the road (out to the exit in the start city, into the target bay in the destination),
// writes the next goal and the distance to it on the coach's dashboard, and keeps the title over the city
// naming the place the coach is in.

#include "content/city_layout.h"
#include "content/guide_plan.h"

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Text;
}
} // namespace engine

namespace sefer::content {

class GuideReadout;

class RouteGuide : public engine::Behaviour {
public:
    GuidePlan departure, arrival;
    CityLayout layout; ///< the city's plan, without its houses and trees
    std::string cityName;
    engine::Ref<engine::GameObject> departureMarks, arrivalMarks;
    engine::Ref<engine::ui::Text> title;

    const char* typeName() const override { return "RouteGuide"; }

    /// The plan of this city's role in the trip; null until the coach is there.
    const GuidePlan* activePlan() const { return m_plan; }

protected:
    void update() override;

private:
    void takeCoach(engine::GameObject& coach);

    engine::Ref<engine::GameObject> m_coach;
    engine::Ref<GuideReadout> m_readout;
    const GuidePlan* m_plan = nullptr;
    PlaceNames m_names;
};

/// The guide of the city planned by `layout`, its marks on the road for both roles (hidden until the
/// coach comes), writing the city's title `title`.
RouteGuide& addRouteGuide(engine::Scene& scene, const CityLayout& layout, std::string cityName,
                          engine::ui::Text& title);

} // namespace sefer::content
