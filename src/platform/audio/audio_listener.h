#pragma once
// The ears of the scene, usually on the active camera: the audio device places every 3D sound relative
// to this object's world pose at the end of each frame. With several enabled, the one enabled last hears;
// with none, sounds are heard from the world's origin.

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
