/*
 * Fills the engine's skin library by one of two routes that share beginLoad() and putInLibrary().
 * Yukle() does the whole load in the calling thread; otherwise awake() starts a thread whose
 * future update() polls, and finish() moves the result over. The thread never writes to the
 * library itself. The done flag goes up after the lists are filled, so whoever sees it can read
 * them.
 */
#include "garage/mapper_yonetim.h"

#include "garage/skin_folder_loader.h"
#include "garage/skin_library.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <future>
#include <string>

namespace sefer {

struct MapperYonetim::Background : engine::AsyncOperation {
    std::shared_ptr<SkinLoadProgress> counters = std::make_shared<SkinLoadProgress>();
    std::future<SkinFolderContents> result;
    bool done = false; ///< the library holds the result

    bool isDone() const override { return done; }
    float progress() const override {
        if (done)
            return 1.0f;
        // A total of 0 also has to be caught to avoid dividing by zero; 30 files of 40 give
        // 0.7425.
        const std::size_t total = counters->total.load();
        // Listing the folders is the first moment; the files then fill the bar up to just short of full.
        return total == 0 ? 0.0f : 0.99f * float(counters->done.load()) / float(total);
    }
};

namespace {

void putInLibrary(engine::Engine& engine, SkinFolderContents contents) {
    SkinLibrary& library = skinLibraryOf(engine);
    std::size_t total = 0;
    // List i of the result goes to list i of the library, so both must keep the same model order.
    // Each size is added before the move takes the list away.
    for (std::size_t i = 0; i < kCoachModelCount; ++i) {
        total += contents.models[i].size();
        *library.lists()[i] = std::move(contents.models[i]);
    }
    if (contents.firmalarUzun)
        library.firmalarUzun = std::move(contents.firmalarUzun);
    if (contents.firmalarKisa)
        library.firmalarKisa = std::move(contents.firmalarKisa);
    engine.log().info("SKINS", "library loaded: " + std::to_string(total) + " liveries (" +
                                   std::to_string(contents.cacheHits) + " from the cache)");
}

} // namespace

MapperYonetim::MapperYonetim() : m_background(std::make_shared<Background>()) {}

MapperYonetim::~MapperYonetim() = default;

bool MapperYonetim::beginLoad() {
    SkinLibrary& library = skinLibraryOf(engine());
    // Cleared before the service check, so a load that cannot start leaves empty lists, not those
    // of an earlier one.
    for (SkinLibrary::Skins* list : library.lists())
        list->clear();
    const auto* app = engine().find<engine::Application>();
    if (!app) {
        engine().log().error("SKINS",
                             "no Application service, so no data directory: the library stays empty");
        return false;
    }
    dirPath = app->persistentDataPath().string();
    return true;
}

void MapperYonetim::Yukle() {
    if (!beginLoad())
        return;
    const auto* app = engine().find<engine::Application>();
    putInLibrary(engine(),
                 loadSkinFolders(dirPath, engine().log(), {loadThreads, app->cachePath(), nullptr}));
}

std::shared_ptr<const engine::AsyncOperation> MapperYonetim::loading() const {
    return m_background;
}

void MapperYonetim::awake() {
    if (engine().config().deterministicLoading) {
        Yukle();
        m_background->done = true;
        return;
    }
    if (!beginLoad()) {
        // A load that cannot start still counts as done, or a screen waiting for it would wait for
        // ever.
        m_background->done = true;
        return;
    }
    // The thread keeps the counters alive itself; the component waits for it before it goes.
    std::shared_ptr<SkinLoadProgress> counters = m_background->counters;
    const SkinLoadOptions options{loadThreads, engine().get<engine::Application>().cachePath(),
                                  counters.get()};
    engine::Log& log = engine().log();
    // The async policy forces a real thread; a deferred task would never report ready to the zero
    // wait in update().
    m_background->result = std::async(std::launch::async, [dir = dirPath, options, counters, &log] {
        return loadSkinFolders(dir, log, options);
    });
}

void MapperYonetim::finish() {
    // get() leaves the future invalid, so a second call, as from onDestroy() after update(),
    // returns here. Called early, get() blocks until the thread has ended, so the thread does not
    // go on using the log after the component is destroyed.
    if (!m_background || m_background->done || !m_background->result.valid())
        return;
    putInLibrary(engine(), m_background->result.get());
    m_background->done = true;
}

void MapperYonetim::update() {
    if (m_background && m_background->result.valid() &&
        m_background->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        finish();
}

void MapperYonetim::onDestroy() {
    // A scene that goes before the load ends still leaves the library filled for the next one.
    finish();
}

MapperYonetim& addSkinLibrary(engine::GameObject& object) {
    return object.addComponent<MapperYonetim>();
}

} // namespace sefer
