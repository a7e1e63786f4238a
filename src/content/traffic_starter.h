#pragma once
// Starts a scene's two traffic spawners when the scene starts, the return direction first, as a city's
// coach does when it is placed.

#include "platform/core/behaviour.h"

namespace sefer::content {

class TrafikBaslatici : public engine::Behaviour {
public:
    const char* typeName() const override { return "TrafikBaslatici"; }

protected:
    void start() override;
};

} // namespace sefer::content
