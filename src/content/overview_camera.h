#pragma once
// The city's own view from above the terminal, for a scene in which no coach was placed (a coach model
// that is none of the four): when the scene starts with the player's coach in it, the coach's cameras
// take over and this one switches itself off, so that the city is drawn once.

#include "platform/core/behaviour.h"

namespace sefer::content {

class OverviewCamera : public engine::Behaviour {
public:
    const char* typeName() const override { return "OverviewCamera"; }

protected:
    void start() override;
};

} // namespace sefer::content
