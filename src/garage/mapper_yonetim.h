#pragma once
// The custom skin library: when its object is created (in the start scene) it reads every livery file of
// the skin folders into the engine's SkinLibrary, which the company screen and the livery painters read
// afterwards. The start scene's first frame waits for the load; the files are decoded side by side on
// worker threads meanwhile.

#include "platform/core/component.h"

#include <string>

namespace engine {
class GameObject;
}

namespace sefer {

class MapperYonetim : public engine::Component {
public:
    /// The persistent data directory, read when the library loads.
    std::string dirPath;
    /// Worker threads of the load; 0 gives one per core.
    unsigned loadThreads = 0;

    const char* typeName() const override { return "MapperYonetim"; }

    /// Empties the four livery lists and fills them again from the folders; the signboard textures
    /// change only where a new file is found.
    void Yukle();

protected:
    void awake() override { Yukle(); }
};

/// What the start scene adds so that the library loads before its first frame.
MapperYonetim& addSkinLibrary(engine::GameObject& object);

} // namespace sefer
