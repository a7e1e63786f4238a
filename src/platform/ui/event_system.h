#pragma once
// The scene's pointer input for the UI: one per scene that takes touches. Each frame update it reads
// the touches (and the mouse wheel) from Input and turns them into presses, releases, clicks, drags and
// focus changes on the controls under the fingers. Its ray cast lists the UI elements under a screen
// point, top-most first. A scene without an event system has no UI ray cast.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace engine::ui {

class Graphic;
class InputField;
class PointerHandler;

/// One UI element under a point.
struct UiHit {
    Ref<Graphic> graphic;   ///< the element hit
    Ref<GameObject> object; ///< its object
    /// The control that takes the pointer there (self or above); null where none does: a plain panel,
    /// or a control that is not interactable, which still stops the ray.
    Ref<PointerHandler> handler;
};

enum class UiRaycastError { None, NoEventSystem };

struct UiRaycastResult {
    std::vector<UiHit> hits; ///< top-most first
    UiRaycastError error = UiRaycastError::None;

    bool ok() const { return error == UiRaycastError::None; }
    std::string reason() const { return ok() ? std::string() : std::string("no event system"); }
};

/// The phases the event system understands; Input's touch phases map onto them.
enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerSample {
    int pointerId = 0;
    glm::vec2 position{0.0f}; ///< screen pixels, origin bottom-left
    PointerPhase phase = PointerPhase::Began;
};

class EventSystem : public Behaviour {
public:
    /// Pixels a finger must travel before it drags instead of tapping.
    float dragThreshold = 12.0f;

    const char* typeName() const override { return "EventSystem"; }
    bool runsWhilePaused() const override { return true; }

    /// The scene's active event system, or null when there is none.
    static EventSystem* current(const Scene& scene);

    /// Every element under the point that takes pointer input: active, enabled, a raycast target,
    /// inside its rectangle and its clip. Top-most first: later sorting order, then later in the tree.
    std::vector<UiHit> raycastAll(glm::vec2 screenPoint) const;

    /// Feeds one finger's state (Input's touches go through here; scripts may call it too).
    void processPointer(const PointerSample& sample);
    /// Mouse wheel at a point, lines scrolled (y up).
    void processScroll(glm::vec2 screenPoint, glm::vec2 lines);

    InputField* focusedField() const;
    void setFocus(InputField* field);

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    struct Finger {
        int id = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        Ref<GameObject> pressObject;  ///< the top element under the press; drags search upwards from it
        Ref<PointerHandler> pressed;  ///< got pointerDown
        Ref<PointerHandler> hovered;  ///< got pointerEnter
        Ref<PointerHandler> dragging; ///< got beginDrag
        bool dragStarted = false;
        bool clickable = true; ///< false once a drag went to another control
    };

    Finger* finger(int id);
    void press(const PointerSample& sample);
    void move(const PointerSample& sample);
    void release(int id, glm::vec2 position, bool cancelled);
    static PointerHandler* dragTarget(GameObject* from);

    std::vector<Finger> m_fingers;
    Ref<InputField> m_focused;
};

/// The UI ray cast of the scene's event system; an error result when the scene has none.
UiRaycastResult raycastUi(const Scene& scene, glm::vec2 screenPoint);

} // namespace engine::ui
