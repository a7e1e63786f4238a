/*
 * Baslat reads the destination's position once and leaves the moving to the tween system.
 */
#include "world/cinema_camera.h"

#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"

namespace sefer {

void CinemaCamera::Baslat() {
    if (!hedefPos)
        return;
    engine::Tweens::move(gameObject(), hedefPos->transform().position(), kGlideSeconds);
}

} // namespace sefer
