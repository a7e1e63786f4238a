#pragma once
// The park sensors on the coach's screen. SensorLamp sits on each sensor object beside its ParkSensor and
// lights that sensor's lamp while it stands in a bay's zone ("Peron"), with a short tone as it comes in;
// ParkedLamps on the coach root shows the lamps only in the destination, where there are bays to park in,
// and marks the moment the trip controller shows the result with "Park edildi".

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <vector>

namespace engine {
class AudioSource;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace sefer {
class VehicleController;
}

namespace sefer::content {

class SensorLamp : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> lamp;
    engine::Ref<VehicleController> trip;    ///< once it shows the result, the lamp stays lit
    engine::Ref<engine::AudioSource> voice; ///< plays `tone` once as the sensor comes into a zone
    engine::AudioClipPtr tone;

    /// The bay zones this sensor stands in now.
    int zones() const { return m_zones; }
    const char* typeName() const override { return "SensorLamp"; }

protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void show();
    int m_zones = 0;
};

class ParkedLamps : public engine::Behaviour {
public:
    engine::Ref<VehicleController> trip;
    engine::Ref<engine::GameObject> panel; ///< the lamps' panel
    engine::Ref<engine::ui::Text> parked;  ///< reads "Park edildi" once the result shows
    std::vector<engine::Ref<engine::ui::Image>> lamps;

    const char* typeName() const override { return "ParkedLamps"; }

protected:
    void start() override;
    void update() override;

private:
    bool m_shown = false;
};

} // namespace sefer::content
