#pragma once
// The liveries every screen sees: one list per coach model and the two company signboard textures. An
// engine service, made on first use and kept until the engine goes, so the lists outlive every scene
// with no global state; the skin library component (MapperYonetim) fills it when the start scene starts,
// and the company screen and the livery painters read it.

#include "state/coach_models.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Texture;
} // namespace engine

namespace sefer {

struct SkinLibrary {
    using Skins = std::vector<std::shared_ptr<engine::Texture>>;

    Skins setraSkins;                              ///< "Serta"
    Skins travegoSkins;                            ///< "Travel"
    Skins lionscoachSkins;                         ///< "Fortliner"
    Skins starlinerSkins;                          ///< "Starcity"
    std::shared_ptr<engine::Texture> firmalarUzun; ///< long company signboard; null until one is loaded
    std::shared_ptr<engine::Texture> firmalarKisa; ///< short company signboard; null until one is loaded

    /// The list of a coach model ("Serta" gives setraSkins); null for a name outside the four.
    Skins* listOf(std::string_view model);
    const Skins* listOf(std::string_view model) const;
    /// The four lists in the order of coachModels().
    std::array<Skins*, kCoachModelCount> lists();
    std::array<const Skins*, kCoachModelCount> lists() const;
};

/// The engine's skin library, made empty on first use.
SkinLibrary& skinLibraryOf(engine::Engine& engine);

} // namespace sefer
