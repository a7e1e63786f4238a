#pragma once
// The coach's three doors, on the body object beside the livery painter: each slides between the closed
// local position it had at creation and its open one over 3 s, with the door sound, and only while the
// doors are usable (the trip controller makes them so while the engine runs). Creation runs in the start
// step.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <glm/vec3.hpp>

namespace engine {
class AudioSource;
}

namespace sefer {

class DoorControl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Door1;
    glm::vec3 Door1_firstPos{0}; ///< closed local position, taken at creation
    glm::vec3 Door1_lastPos{0};  ///< open local position
    engine::Ref<engine::GameObject> Door2;
    glm::vec3 Door2_firstPos{0};
    glm::vec3 Door2_lastPos{0};
    engine::Ref<engine::GameObject> Door3;
    glm::vec3 Door3_firstPos{0};
    glm::vec3 Door3_lastPos{0};
    bool door1 = false; ///< open or opening
    bool door2 = false;
    bool door3 = false;
    engine::Ref<engine::AudioSource> kapiSesKaynak;
    engine::AudioClipPtr kapises;
    bool kullanilabilir = false; ///< the doors may be operated

    static constexpr float kKapiSuresi = 3; ///< seconds of one slide

    const char* typeName() const override { return "DoorControl"; }

    void OpenCloseDoor1();
    void OpenCloseDoor2();
    void OpenCloseDoor3();

protected:
    void start() override;

private:
    void toggle(engine::Ref<engine::GameObject>& door, glm::vec3 closed, glm::vec3 open, bool& isOpen);
};

} // namespace sefer
