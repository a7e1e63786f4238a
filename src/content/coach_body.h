#pragma once
// The meshes of a coach model, laid on its surface (coach_shape.h): the livery body, the glass, the trim
// (frames, rubber, arches, seams, plates, wipers, mirror arms) coloured per vertex, the lamps that take
// their colours from a small palette (and glow from another), the company-coloured parts, the tyre and
// its rim; and for a coach that is driven, the doors, the lamps' glow and the brake lamps. Builders may
// run on any thread; nothing here touches the GPU.

#include "state/coach_models.h"

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Mesh;
class Texture;
} // namespace engine

namespace sefer::content {

/// What a coach is built for.
enum class CoachUse {
    Shown,  ///< traffic and the showroom: doors drawn shut, lamps lit when the scene's night calls for it
    Driven, ///< the player's coach and the test drive: open doorways for doors of their own, lamps by switch
};

struct CoachMeshes {
    std::shared_ptr<engine::Mesh> body;       ///< wears the livery
    std::shared_ptr<engine::Mesh> sideGlass;  ///< the side and rear windows, the mirrors' glass
    std::shared_ptr<engine::Mesh> windscreen; ///< apart, for the driver who looks through it
    std::shared_ptr<engine::Mesh> trim;       ///< white material, coloured per vertex
    std::shared_ptr<engine::Mesh> lamps;      ///< uvs on lampPalette()
    std::shared_ptr<engine::Mesh> patch;      ///< in the company colour: the roof's housing, the mirrors
    std::shared_ptr<engine::Mesh> tyre;       ///< axis along x, centred on the wheel
    std::shared_ptr<engine::Mesh> rim;        ///< the wheel's outer face towards +x, coloured per vertex
};

CoachMeshes makeCoachMeshes(const CoachModel& model, CoachUse use);

/// The lamps' lens colours, unlit, and their glow: the same texels.
std::shared_ptr<engine::Texture> lampPalette();
std::shared_ptr<engine::Texture> lampGlowPalette();

/// The glowing faces over the headlamps and over the tail lamps, both sides, a little proud of the lenses.
std::shared_ptr<engine::Mesh> headlampGlowMesh(const CoachModel& model);
std::shared_ptr<engine::Mesh> tailGlowMesh(const CoachModel& model);
/// Where each headlamp's beam comes from, left then right.
std::vector<glm::vec3> headlampCentres(const CoachModel& model);

/// The faces the livery painter lights while the brake is held (submesh 0, uvs in the light map's tail
/// lamps) and the sill lines in the company colour (submesh 1).
std::shared_ptr<engine::Mesh> brakeAndSillMesh(const CoachModel& model);
/// The light map that goes with it: the tail lamps' place on the livery layout red, the rest black.
std::shared_ptr<engine::Texture> brakeLightMap();

/// Door d (1 … 3) as a sliding leaf in its own frame, whose origin is `origin` in the coach's: the frame
/// (submesh 0, coloured per vertex) and the glass (submesh 1).
std::shared_ptr<engine::Mesh> doorLeafMesh(const CoachModel& model, int d, glm::vec3 origin);

} // namespace sefer::content
