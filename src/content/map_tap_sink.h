#pragma once
// Takes the taps that land on a panel's background, so that they do not fall through to the control
// the panel belongs to (a city panel sits inside its marker's button). Does nothing with them.

#include "platform/ui/pointer_handler.h"

namespace sefer::content {

class MapTapSink : public engine::ui::PointerHandler {
public:
    const char* typeName() const override { return "MapTapSink"; }
};

} // namespace sefer::content
