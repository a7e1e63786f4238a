#pragma once
// One company button of the company screen: pressing it paints the coach on show with that company's
// livery and stores the company. Made by FirmaYonetim from the button template, one per livery.

#include "garage/mapper.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

namespace sefer {

class FirmaSecButton : public engine::Component {
public:
    /// The coach this button paints.
    engine::Ref<Mapper> otobus;
    /// The livery (company) name this button selects.
    std::string firmaadi;

    const char* typeName() const override { return "FirmaSecButton"; }

    /// Bound to the button's press. A button whose coach is gone does nothing.
    void FirmaSec();
};

} // namespace sefer
