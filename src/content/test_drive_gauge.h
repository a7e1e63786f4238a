#pragma once
// The test drive's speed read-out: shows the coach's speed as whole km/h (truncated) and " KM/H" on a
// label, every frame after the physics steps. Sits on the label's object; the scene wires the coach.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace engine::ui {
class Text;
}

namespace sefer {
class Movement;
}

namespace sefer::content {

class TestDriveGauge : public engine::Behaviour {
public:
    engine::Ref<Movement> movement;
    engine::Ref<engine::ui::Text> label;

    const char* typeName() const override { return "TestDriveGauge"; }

protected:
    void update() override;

private:
    int m_shown = -1; ///< the whole km/h on the label, so that an unchanged speed writes nothing
};

} // namespace sefer::content
