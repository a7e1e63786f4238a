#pragma once
// What the route map shows beyond the choice itself, every frame from SeferYonetim's state:
//   RouteMarkerLook: a city marker's shape for its role — a small disc for a city with a terminal, a
//     larger disc in a ring for the chosen start, a square in a square for the chosen destination — so
//     that the role reads without its colour;
//   RouteOverlay: the chosen route along the main roads, with its great-circle and road distance, the
//     driving time and the income a trip of the chosen coach can expect, in the route column.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_line.h"
#include "trip/sefer_yonetim.h"

namespace sefer::content {

class RouteMarkerLook : public engine::Behaviour {
public:
    static constexpr float kIdleSize = 24;
    static constexpr float kChosenSize = 32;

    engine::Ref<SeferYonetim> yonetim;
    engine::Ref<engine::ui::Image> face;
    engine::Ref<engine::GameObject> startRing;       ///< shown round the chosen start
    engine::Ref<engine::GameObject> destinationRing; ///< shown round the chosen destination

    enum class Role { Owned, Start, Destination };
    Role role() const;

    const char* typeName() const override { return "RouteMarkerLook"; }

protected:
    void lateUpdate() override;
};

class RouteOverlay : public engine::Behaviour {
public:
    engine::Ref<SeferYonetim> yonetim;
    engine::Ref<engine::ui::LineRenderer2D> road; ///< in the markers' frame
    engine::Ref<engine::ui::Text> distance;
    engine::Ref<engine::ui::Text> duration;
    engine::Ref<engine::ui::Text> income;

    const char* typeName() const override { return "RouteOverlay"; }

    /// "4 sa 35 dk" for a number of minutes.
    static std::string durationText(int minutes);

protected:
    void lateUpdate() override;

private:
    int m_from = -1;
    int m_to = -1;
};

} // namespace sefer::content
