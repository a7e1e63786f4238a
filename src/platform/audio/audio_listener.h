#pragma once
// The scene's ears, usually on the active camera: at each frame's end the audio device places 3D sounds
// from this object's world pose. The listener enabled last hears; with none, the world's origin does.

#include "platform/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    const char* typeName() const override { return "AudioListener"; }

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
