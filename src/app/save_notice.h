#pragma once
// Tells the player in the window that the saved game is not being kept: a red band across the top of
// every scene while the store cannot write (no file, a read-only file, a save that failed), gone again
// once a save succeeds. The store's own log lines say the same on the terminal. An engine service of
// the game session, checked at the start of every frame.

#include "platform/core/engine_service.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Engine;
class SqlitePreferenceStore;
} // namespace engine

namespace sefer::app {

class SaveNotice : public engine::EngineService {
public:
    static constexpr const char* kRootName = "KayitUyarisi";
    static constexpr const char* kText =
        "Oyun kaydı diske yazılamıyor: bu oturumdaki değişiklikler saklanmayabilir.";

    SaveNotice(engine::Engine& engine, const engine::SqlitePreferenceStore& store)
        : m_engine(engine), m_store(store) {}

    void beginFrame() override;

private:
    engine::Engine& m_engine;                     ///< owns this service
    const engine::SqlitePreferenceStore& m_store; ///< registered before this service, destroyed after it
    engine::Ref<engine::GameObject> m_band;       ///< in the active scene; null once that scene is gone
};

} // namespace sefer::app
