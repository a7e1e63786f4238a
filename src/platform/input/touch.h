#pragma once
// One finger on the screen (or the left mouse button standing in for finger 0), as the input service
// reports it each frame. A plain value.

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};      ///< screen pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0}; ///< movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
