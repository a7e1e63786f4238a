#pragma once
// Pause in the driving scenes (the city scenes and the test drive): Esc, the gamepad's start button, the
// on-screen pause control or the window losing the focus stops the game's time (physics, traffic, delayed
// calls such as the 30-second boarding cancellation, routines, every behaviour's frame steps, tweens, the
// coach's sounds), dims the scene and offers Devam, Ayarlar and Ana Menü; the last asks first (so does the
// city's own "Ana Menü" control, over a paused scene) and, in a trip, leaves through the trip controller.
// Runs every frame on its own canvas, paused or not; a scene that goes while paused leaves the game running
// again.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "state/pause_contract.h"

#include <glm/vec2.hpp>

namespace engine {
class Scene;
namespace ui {
class Text;
}
} // namespace engine

namespace sefer::content {

class PauseMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;   ///< the dimmed overlay with Devam, Ayarlar, Ana Menü
    engine::Ref<engine::GameObject> box;     ///< the box of those three, left out when only asking
    engine::Ref<engine::GameObject> confirm; ///< "Ana menüye dönülsün mü?"
    engine::Ref<engine::ui::Text> question;  ///< its text, which warns of the trip only where one runs
    engine::Ref<engine::GameObject> settings;
    PauseHandles controls; ///< what the scene's contract hands over

    const char* typeName() const override { return "PauseMenu"; }
    bool runsWhilePaused() const override { return true; }

    bool paused() const { return m_paused; }
    void Duraklat();
    void Devam();
    /// Asks before leaving for the main menu, pausing the game while it asks.
    void AnaMenuSor();
    /// "Hayır": back to the pause menu, or straight back to the game where the question paused it.
    void AnaMenuVazgec();
    /// Leaves for the main menu: through the trip controller's AnaMenuyeDon where a trip runs, else
    /// straight to the main menu.
    void AnaMenuyeDon();

protected:
    void update() override;
    void onDestroy() override;

private:
    bool m_paused = false;
    bool m_pausedToAsk = false; ///< the question, not the player, paused the game
};

/// Adds the pause control (its centre `controlAt` from the top-left corner of the 1920 × 1080 canvas), the
/// pause menu and its settings dialog on a canvas of their own over the scene.
PauseMenu& addPauseMenu(engine::Scene& scene, glm::vec2 controlAt = {70, -225});

} // namespace sefer::content
