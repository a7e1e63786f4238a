#pragma once
// The three ways the player watches the drive, in the order the camera control (C) steps through them:
// the chase view behind the coach, a high chase view further back that shows more of the road and the
// bays, and the driver's seat. The two chase views are two poses of the one exterior rig; the driver's
// seat is the trip controller's interior camera, switched with its own operation so that its rear-view
// mirror keeps following the gear.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <glm/vec3.hpp>

namespace sefer {
class VehicleController;
}

namespace sefer::content {

class CoachViews : public engine::Behaviour {
public:
    enum class View { Chase, HighChase, Cockpit };

    engine::Ref<VehicleController> trip;   ///< switches between the interior and the exterior camera
    engine::Ref<engine::GameObject> rig;   ///< the exterior rig (the trip's kameradis)
    engine::Ref<engine::GameObject> focus; ///< the point of the coach both chase views look at
    glm::vec3 chase{0};                    ///< the rig's place on the coach in the chase view
    glm::vec3 highChase{0};                ///< and in the high chase view

    const char* typeName() const override { return "CoachViews"; }

    /// The next view: chase, high chase, the driver's seat, and round again.
    void Next();
    /// The view on screen now; the driver's seat whenever the interior camera is on, whoever turned it on.
    View current() const;

private:
    void placeRig(glm::vec3 local);

    View m_chase = View::Chase; ///< which of the two chase poses the rig has
};

} // namespace sefer::content
