#include "bus/door_control.h"

#include "platform/audio/audio_source.h"
#include "platform/tween/tween_system.h"

namespace sefer {

void DoorControl::start() {
    if (Door1)
        Door1_firstPos = Door1->transform().localPosition();
    if (Door2)
        Door2_firstPos = Door2->transform().localPosition();
    if (Door3)
        Door3_firstPos = Door3->transform().localPosition();
}

void DoorControl::OpenCloseDoor1() {
    toggle(Door1, Door1_firstPos, Door1_lastPos, door1);
}

void DoorControl::OpenCloseDoor2() {
    toggle(Door2, Door2_firstPos, Door2_lastPos, door2);
}

void DoorControl::OpenCloseDoor3() {
    toggle(Door3, Door3_firstPos, Door3_lastPos, door3);
}

void DoorControl::toggle(engine::Ref<engine::GameObject>& door, glm::vec3 closed, glm::vec3 open,
                         bool& isOpen) {
    if (!kullanilabilir)
        return;
    if (kapiSesKaynak && kapises)
        kapiSesKaynak->playOneShot(kapises);
    // The state flips as the slide starts; a press during a slide starts a new one from where it is.
    if (door)
        engine::Tweens::moveLocal(*door, isOpen ? closed : open, kKapiSuresi);
    isOpen = !isOpen;
}

} // namespace sefer
