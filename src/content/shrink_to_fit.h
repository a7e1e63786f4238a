#pragma once
// Keeps a dialog panel inside its parent's rectangle: on a window narrower than the panel was laid out
// for, it is scaled down as a whole (text included) instead of running off the screen.

#include "platform/core/behaviour.h"

namespace sefer::content {

class ShrinkToFit : public engine::Behaviour {
public:
    float margin = 24; ///< canvas units kept free around the panel

    const char* typeName() const override { return "ShrinkToFit"; }
    bool runsWhilePaused() const override { return true; }

protected:
    void lateUpdate() override;
};

} // namespace sefer::content
