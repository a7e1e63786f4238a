#pragma once
// Marks an object of the route map as a city. Carries no data and does nothing; the plate code is the
// object's name.

#include "platform/core/component.h"

namespace sefer {

class Sehir : public engine::Component {
public:
    const char* typeName() const override { return "Sehir"; }
};

} // namespace sefer
