#pragma once
// How hard each wheel of the player's coach rolls by what it rolls on: the road, the apron and the kerbs
// roll light, the grass of the verge and the fields heavy, so that a coach run off the road still drives
// but slower and dearer. On the coach root; each physics step, before the wheels are solved, it sets every
// wheel's rolling resistance from the ground that wheel touched in the step before.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <vector>

namespace engine {
class WheelCollider;
}

namespace sefer {

class SurfaceRolling : public engine::Behaviour {
public:
    float road = 0.01f;  ///< rolling resistance on made ground
    float grass = 0.04f; ///< on ground of the layer layers::Cimen

    const char* typeName() const override { return "SurfaceRolling"; }

protected:
    void start() override;
    void fixedUpdate() override;

private:
    std::vector<engine::Ref<engine::WheelCollider>> m_wheels;
};

} // namespace sefer
