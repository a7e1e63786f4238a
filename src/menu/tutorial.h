#pragma once
// The tutorial scene's driver: a fixed sequence of explanation panels, one shown at a time; each tap
// shows the next, a tap on the last returns to the main menu.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

#include <vector>

namespace sefer {

class Tutorial : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> adimlar; ///< the steps, in order; the scene shows step 0
    int i = 0;                                            ///< the step shown

    const char* typeName() const override { return "Tutorial"; }

    void Dokun();
};

} // namespace sefer
