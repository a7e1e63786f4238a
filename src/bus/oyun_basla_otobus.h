#pragma once
// Bus placement in a city scene: when the scene is created (its awake step, before the other objects
// start) it decides from "Baslangic" whether this city is the start or the destination of the trip, shows
// the waiting passengers or the arrival platform, and places a copy of the selected coach model at the
// start spot or the arrival spot. With a coach model that is none of the four no coach is placed, and
// the player is told so and offered the way back to the menu.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

#include <string_view>

namespace engine::ui {
class Text;
}

namespace sefer {

class OyunBaslaOtobus : public engine::Behaviour {
public:
    engine::Template lionsCoach;               ///< "Fortliner"
    engine::Template setra;                    ///< "Serta"
    engine::Template travego;                  ///< "Travel"
    engine::Template starliner;                ///< "Starcity"
    engine::Ref<engine::GameObject> baslangic; ///< where the coach stands at the start of a trip
    engine::Ref<engine::GameObject> bitis;     ///< where the coach enters the destination city
    engine::Ref<engine::GameObject> peron;     ///< the arrival platform
    engine::Ref<engine::GameObject> aihumans;  ///< the group of waiting passengers
    /// Shown when no coach could be placed: holds modelYokYazisi and a control bound to AnaMenuyeDon.
    engine::Ref<engine::GameObject> modelYokPaneli;
    engine::Ref<engine::ui::Text> modelYokYazisi;

    const char* typeName() const override { return "OyunBaslaOtobus"; }

    /// The template of a coach model, or null for a name that is none of the four.
    const engine::Template* sablon(std::string_view model) const;
    /// The coach placed in this scene, if any.
    engine::GameObject* otobus() const { return m_otobus.get(); }
    /// Back to the main menu without the trip, as the trip controller's own return does.
    void AnaMenuyeDon();

    /// "Seçili otobüs (…) bulunamadı…", the notice of a scene without a coach.
    static std::string modelYokMesaji(std::string_view model);

protected:
    void awake() override;

private:
    engine::Ref<engine::GameObject> m_otobus;
};

} // namespace sefer
