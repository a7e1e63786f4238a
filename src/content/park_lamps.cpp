#include "content/park_lamps.h"

#include "content/coach_dashboard.h"

#include "bus/sehir_rolu.h"
#include "bus/vehicle_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/scene_contract.h"

namespace sefer::content {

void SensorLamp::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tags::Peron))
        return;
    if (++m_zones == 1 && voice && tone)
        voice->playOneShot(tone);
    show();
}

void SensorLamp::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag(tags::Peron))
        return;
    --m_zones;
    show();
}

void SensorLamp::show() {
    // The result stays on screen while the coach may still be rolling out of the bay: the lamps go on
    // saying what brought it, not where the coach has rolled since.
    const bool parked = trip && trip->goster;
    if (lamp)
        lamp->color = m_zones > 0 || parked ? kSensorLampOn : kSensorLampOff;
}

void ParkedLamps::start() {
    // The start city has no bays to park in: its platform is put away.
    if (panel)
        panel->setActive(!baslangicSehri(*this));
}

void ParkedLamps::update() {
    if (m_shown || !trip || !trip->goster)
        return;
    m_shown = true;
    // The result says the coach stands in its bay, whether the sensors or ParkEt brought it: every lamp
    // shows lit with it.
    if (panel)
        panel->setActive(true);
    for (const auto& lamp : lamps)
        if (lamp)
            lamp->color = kSensorLampOn;
    if (parked)
        parked->text = "Park edildi";
}

} // namespace sefer::content
