#pragma once
// The companies a new player finds on the company screen: a few fictional coach firms whose liveries the
// game draws itself and writes into the skin folders on the first start, when those folders hold no
// livery yet. From then on they are ordinary files: the library reads them like any other, and a player
// who deletes them does not get them back, because the saved game remembers that they were written.

#include "platform/core/component.h"
#include "platform/media/image.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace engine {
class GameObject;
class Log;
class PreferenceStore;
} // namespace engine

namespace sefer::content {

/// How a company paints the sides of its coaches.
enum class LiveryStyle {
    Stripe,  ///< a band along the lower body with a thin line above it
    Wave,    ///< a band that rises and falls along the side
    Tail,    ///< slanted bars towards the rear
    TwoTone, ///< the upper body in the trim colour, the lower in the ground
    Arrow,   ///< a wedge from the nose that narrows to the back
    Skirt,   ///< the whole skirt in the accent colour
};

struct StarterCompany {
    std::string_view name; ///< the livery's name: no '-' and no '.', which the file-name rule would cut
    engine::Rgba ground;   ///< the company colour: the body's ground and the livery's bottom-left pixel
    engine::Rgba accent;
    engine::Rgba trim;
    LiveryStyle style;
};

/// The fictional companies, each of which gets a livery for every coach model.
const std::array<StarterCompany, 6>& starterCompanies();

/// The livery of `company` laid out for the coach body (every model shares the layout); its bottom-left
/// 16 × 16 corner is the company colour, so that the colour survives the JPEG file and the texture
/// compression.
engine::Image paintStarterLivery(const StarterCompany& company);

struct StarterLiveryResult {
    bool wrote = false; ///< this call decided to write the set (the folders were empty, the mark unset)
    int files = 0;      ///< files written
};

/// Writes the starter set into the skin folders under `dataDir` unless the saved game marks it as done
/// or, before it was begun, a model folder already holds a file; marks it begun before the first file and
/// done once every file is there, so it happens once, and a start stopped half-way finishes it. Each file
/// appears whole or not at all; a name that is taken is left as it is.
StarterLiveryResult writeStarterLiveries(const std::filesystem::path& dataDir, engine::PreferenceStore& prefs,
                                         engine::Log& log);

/// The start scene's part that writes the starter set when it is created; it must come before the skin
/// library in the scene, so that the library reads the new files.
class StarterLiveries : public engine::Component {
public:
    const char* typeName() const override { return "StarterLiveries"; }

protected:
    void awake() override;
};

StarterLiveries& addStarterLiveries(engine::GameObject& object);

} // namespace sefer::content
