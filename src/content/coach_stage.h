#pragma once
// A showroom stand for the screens that show the company's coach in 3D (the main menu, the company
// screen): a lit floor with a turntable, the coach of the model under "Otobus" painted as the player's
// coach (its chosen livery and tyre), turning slowly, and the camera that frames it at one side of the
// screen so that the screen's panels stand beside it. Built on the main thread with the scene.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <string>

#include <glm/vec3.hpp>

namespace sefer {
class Mapper;
}

namespace sefer::content {

/// Paints the stand's coach again whenever the chosen company or tyre changes (the company screen).
class StageLivery : public engine::Behaviour {
public:
    engine::Ref<Mapper> painter;

    const char* typeName() const override { return "StageLivery"; }

protected:
    void start() override;
    void update() override;

private:
    std::string m_company;
    int m_tyre = -1;
};

struct CoachStage {
    engine::GameObject& coach;  ///< the turning root, named "VitrinOtobusu"
    engine::GameObject& camera; ///< "VitrinKamerasi"
};

/// The stand; `sideShift` moves the coach off the screen's middle, in metres to the left (positive) or
/// right (negative) as the camera sees it.
CoachStage addCoachStage(engine::Scene& scene, float sideShift);

/// Places the stand's camera at `eye`, looking at the coach's middle moved by `sideShift` metres to the
/// camera's right.
void aimStageCamera(engine::GameObject& camera, glm::vec3 eye, float sideShift);

} // namespace sefer::content
