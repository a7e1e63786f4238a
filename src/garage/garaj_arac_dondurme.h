#pragma once
// The showroom turntable: turns its coach about the coach's own vertical axis at 10 degrees per second,
// one way or the other. Sits on each coach object of the garage; runs every frame.

#include "platform/core/behaviour.h"

#include <cstdint>

namespace sefer {

class GarajAracDondurme : public engine::Behaviour {
public:
    enum class Yon : std::int32_t { sag = 0, sol = 1 };

    Yon yon = Yon::sag;

    static constexpr float kDerecePerSaniye = 10;

    const char* typeName() const override { return "GarajAracDondurme"; }

protected:
    void update() override;
};

} // namespace sefer
