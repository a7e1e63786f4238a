#pragma once
// A traffic spawner, one per direction of a city's road ("GidişTetikleyici", "DönüşTetikleyici"): once
// started by the player's coach it creates a traffic coach from one of its four templates at its spawn
// point every other tick, the return direction on the odd ticks and the outbound one on the even ticks,
// so that the two directions alternate. Ticks come from a repeated delayed call, the first at once. A
// tick while a coach stands on the spawn point (the player's, pulling onto the lane there) spawns nothing.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace sefer {

class NPCYonetim : public engine::Behaviour {
public:
    std::vector<engine::Template> npcOtobusler; ///< the traffic coach templates; indices 0 to 3 are used
    engine::Ref<engine::GameObject> pos;        ///< spawn point: new coaches take its position and rotation
    engine::Ref<engine::GameObject> WaypointTutucu; ///< this direction's route, handed to every coach
    float spawnPeriod = 18;                         ///< seconds between two ticks; fixed, not a scene setting
    std::int32_t i = 0;                             ///< ticks so far
    std::string yon;                                ///< kGidis or kDonus

    const char* typeName() const override { return "NPCYonetim"; }

    /// Stores the direction and ticks now and then every `spawnPeriod` seconds while the spawner exists.
    void SpawnlamayaBasla(const std::string& yon);
    /// One tick: counts it and spawns on this direction's ticks.
    void Spawnla();

    static constexpr const char* kGidis = "Gidiş"; ///< out of town
    static constexpr const char* kDonus = "Dönüş"; ///< back into town

private:
    void spawn();
};

/// Starts the scene's two spawners ("GidişTetikleyici", "DönüşTetikleyici"), the return direction first, as
/// the player's coach does when it is placed; a scene without them has no traffic.
void startTraffic(engine::Scene& scene);

} // namespace sefer
