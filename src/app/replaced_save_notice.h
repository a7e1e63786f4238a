#pragma once
// Tells the player in the window that the saved game was damaged and a new game started in its place,
// and where the old file was kept: a band across the bottom of the main menu the first time it shows,
// gone once the player leaves it. The store's own log line says the same on the terminal. An engine
// service of the game session, checked at the start of every frame.

#include "platform/core/engine_service.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <filesystem>
#include <string>

namespace engine {
class Engine;
} // namespace engine

namespace sefer::app {

class ReplacedSaveNotice : public engine::EngineService {
public:
    static constexpr const char* kRootName = "EskiKayitBilgisi";

    /// `keptAt`: where the damaged saved game was moved.
    ReplacedSaveNotice(engine::Engine& engine, std::filesystem::path keptAt)
        : m_engine(engine), m_keptAt(std::move(keptAt)) {}

    /// What the band says for a file kept at `keptAt`.
    static std::string textFor(const std::filesystem::path& keptAt);

    void beginFrame() override;

private:
    engine::Engine& m_engine; ///< owns this service
    std::filesystem::path m_keptAt;
    engine::Ref<engine::GameObject> m_band; ///< in the main menu's scene; null once that scene is gone
    bool m_shown = false;
};

} // namespace sefer::app
