#pragma once
// Keeps a fixed-size map rectangle whole inside its parent at every window size: scales it uniformly to
// the largest size that fits, so the map keeps its proportions and everything placed on it (markers,
// lines) keeps its coordinates. On the map's root object; runs in late update, before the UI is drawn.

#include "platform/core/behaviour.h"

#include <glm/vec2.hpp>

namespace sefer::content {

class MapFit : public engine::Behaviour {
public:
    float maxScale = 1.25f; ///< beyond this the map's labels grow larger than they read well

    const char* typeName() const override { return "MapFit"; }

    /// The scale that fits a rectangle of `size` into `room`, at most `maxScale`.
    static float fitScale(glm::vec2 size, glm::vec2 room, float maxScale);
    /// Applies the scale for a parent of the given size (builders call it with the size they planned).
    void fitInto(glm::vec2 room);

protected:
    void lateUpdate() override;
};

} // namespace sefer::content
