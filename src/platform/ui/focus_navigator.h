#pragma once
// The keyboard's and the gamepad's way through a screen: one control of the scene holds the focus, the
// D-pad, the left stick, the arrow keys and Tab / Shift+Tab move it (held, they repeat after a short
// delay), A / Enter press it, B / Esc press the way back of what is on top (Selectable::backAction), and
// left / right move a focused slider. A text field takes the confirm as a tap: it starts editing, and
// while it edits the keyboard is its own (the pad's B or D-pad leave it).
//
// Only controls a finger could tap now are visited: active, interactable, inside the screen, the top-most
// thing at their place (so a dialog's shade keeps the screen under it out of reach) and not under a
// FocusScope that keeps the focus out. When the focused control goes out of reach (a dialog opened, a
// panel closed) the focus goes to the last control that is in reach again, else to the main action
// (Selectable::mainAction), else to the first control in reading order.
//
// The highlight, a rounded ring around the focused control drawn over everything, shows while the last
// input came from the keyboard or a gamepad; a click or a touch hides it, and the first key after that
// only brings it back. One per scene, beside its event system; the UI system steps it at the start of each
// frame, right after the layout and before any behaviour's update, and the keys it acts on are taken
// (Input::consumeKeyDown) so that no other reader acts on them too.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/key.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Input;
class Scene;
} // namespace engine

namespace engine::ui {

class FocusNavigator : public Component {
public:
    float repeatDelay = 0.4f;     ///< seconds a direction is held before it repeats
    float repeatInterval = 0.12f; ///< seconds between the repeats after that
    float stickThreshold = 0.5f;  ///< how far the stick leans before it counts as a direction
    /// The ring: its colour and width, its gap to the control (canvas units of the control's canvas).
    glm::vec4 highlightColor{1.0f};
    float highlightWidth = 7.0f;
    float highlightGap = 8.0f;
    /// A slider moves by this share of its range per step (at least 1 with whole numbers).
    float sliderStep = 0.05f;

    const char* typeName() const override { return "FocusNavigator"; }

    /// The navigator beside the scene's current event system, or null.
    static FocusNavigator* current(const Scene& scene);

    Selectable* focused() const { return m_focus.get(); }
    bool highlightShown() const { return m_shown; }
    /// Moves the focus there (a control out of reach is refused: false).
    bool setFocus(Selectable* control);
    /// The controls in reach now, in reading order (rows top to bottom, each left to right).
    std::vector<Selectable*> reachable() const;
    /// Whether the focus could visit the control now.
    bool inReach(const Selectable& control) const;

    /// One frame: reads the keys and the stick, moves or presses, places the ring. Called by the UI
    /// system after the frame's layout.
    void step();

protected:
    void awake() override;
    void onDestroy() override;

private:
    enum class Move { None, Up, Down, Left, Right, Next, Previous };

    Move readMove(const Input& input);
    bool held(const Input& input, Move move) const;
    /// Keeps the focus in reach; with `objectsChanged` a main action that just came into reach takes it.
    void ensureFocus(bool objectsChanged);
    void moveFocus(Move move);
    void press(Selectable& control);
    bool pressBack();
    void placeHighlight();
    void remember(Selectable* control);

    Ref<Selectable> m_focus;
    std::vector<Ref<Selectable>> m_history;      ///< focused before, most recent last
    std::vector<Ref<Selectable>> m_mainsInReach; ///< the main actions in reach at the last search
    Ref<Image> m_ring;
    bool m_shown = false;
    Move m_heldMove = Move::None;
    double m_nextRepeat = 0;
    bool m_editing = false;              ///< a text field edited at the last step
    std::uint64_t m_searchedVersion = 0; ///< the scene's hierarchy version at the last search
};

} // namespace engine::ui
