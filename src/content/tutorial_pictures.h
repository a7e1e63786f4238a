#pragma once
// The pictures of the tutorial's pages, drawn by the game's own builders at run time: the company's coach
// on the showroom stand seen by a camera into a picture (from the front, the side, the door or above,
// as the page shown asks), the map of Turkey with its markers and a route, and the ticket slider with the
// seats it fills. Each picture is made into a rectangle of the page.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class RenderTexture;
class Scene;
} // namespace engine

namespace sefer {
class Tutorial;
}

namespace sefer::content {

/// Moves the stand's camera to the view the shown page's picture wants.
class TutorialCamera : public engine::Behaviour {
public:
    engine::Ref<Tutorial> tutorial;
    engine::Ref<engine::GameObject> camera;
    std::vector<glm::vec3> eyes; ///< per page; a page without a coach picture keeps the last view

    const char* typeName() const override { return "TutorialCamera"; }

protected:
    void lateUpdate() override;

private:
    int m_page = -1;
};

/// The stand and its camera drawing into a picture; returns the picture.
std::shared_ptr<engine::RenderTexture> addTutorialStage(engine::Scene& scene, Tutorial& tutorial,
                                                        std::vector<glm::vec3> eyes);

/// A picture of the coach on the stand, as the camera draws it.
void addCoachPicture(engine::GameObject& frame, const std::shared_ptr<engine::RenderTexture>& picture);
/// The map with the terminals: two owned, the rest of a few for sale.
void addTerminalsPicture(engine::GameObject& frame);
/// The map with a route from İstanbul to Ankara along the roads, the ends in their shapes.
void addRoutePicture(engine::GameObject& frame);
/// The ticket slider at its starting price and the seats a sale fills.
void addTicketPicture(engine::GameObject& frame);

} // namespace sefer::content
