#pragma once
// The custom skin library: when its object is created (in the start scene) it reads every livery file of
// the skin folders into the engine's SkinLibrary, which the company screen and the livery painters read
// afterwards. In a game on the real clock the files are read on a loading thread (decoded side by side
// by its workers, or taken from the livery cache) while the start scene goes on drawing its progress;
// the library is filled on the main thread in the first update after the load ends. Where loads are
// deterministic (headless runs, tests, scripts) the load runs before the scene's first frame instead.

#include "platform/core/async_operation.h"
#include "platform/core/behaviour.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace sefer {

class MapperYonetim : public engine::Behaviour {
public:
    MapperYonetim();
    ~MapperYonetim() override;

    /// The persistent data directory, read when the library loads.
    std::string dirPath;
    /// Worker threads of the load; 0 gives one per core the process may run on.
    unsigned loadThreads = 0;

    const char* typeName() const override { return "MapperYonetim"; }

    /// Empties the four livery lists and fills them again from the folders; the signboard textures
    /// change only where a new file is found. Waits for the files.
    void Yukle();
    /// The load begun when the object was created (ready to be waited on before that): its progress,
    /// done once the library holds the result.
    std::shared_ptr<const engine::AsyncOperation> loading() const;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct Background;
    bool beginLoad();
    void finish();

    std::shared_ptr<Background> m_background;
};

/// What the start scene adds so that the library loads while it starts.
MapperYonetim& addSkinLibrary(engine::GameObject& object);

} // namespace sefer
