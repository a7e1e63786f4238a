#include "content/coach_views.h"

#include "bus/vehicle_controller.h"
#include "platform/core/transform.h"
#include "world/camera.h"

namespace sefer::content {

CoachViews::View CoachViews::current() const {
    if (trip && trip->kameraic && trip->kameraic->activeInHierarchy())
        return View::Cockpit;
    return m_chase;
}

void CoachViews::Next() {
    if (!trip)
        return;
    switch (current()) {
    case View::Chase:
        placeRig(highChase);
        m_chase = View::HighChase;
        break;
    case View::HighChase:
        trip->KameraDegistir();
        break;
    case View::Cockpit:
        // The rig is set back in its chase pose before it is shown: showing it derives its orbit from it.
        placeRig(chase);
        m_chase = View::Chase;
        trip->KameraDegistir();
        break;
    }
}

void CoachViews::placeRig(glm::vec3 local) {
    if (!rig)
        return;
    engine::Transform& t = rig->transform();
    t.setLocalPosition(local);
    if (focus)
        t.lookAt(focus->transform().position());
    if (rig->activeInHierarchy())
        if (auto* orbit = rig->getComponent<sefer::Camera>())
            orbit->Init();
}

} // namespace sefer::content
