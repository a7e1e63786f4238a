#pragma once
// The establishing shot: on Baslat the camera object glides to where hedefPos stands at that moment, over
// 25 seconds, by a world-position tween of its scene. Sits on the camera object; the scene starts it.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace sefer {

class CinemaCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> hedefPos; ///< the destination point of the glide

    static constexpr float kGlideSeconds = 25;

    const char* typeName() const override { return "CinemaCamera"; }

    /// Starts the glide; a later move of hedefPos does not change where it ends. Without a destination
    /// nothing moves.
    void Baslat();
};

} // namespace sefer
