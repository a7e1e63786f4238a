#pragma once
// The full-screen picture of a test advert: a canvas above everything with a "Reklam" title, the seconds
// left and a close button. Made in the active scene by the test provider when an advert shows, so it
// dies with that scene; the provider holds it only through weak handles.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <memory>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace engine {

class Scene;

struct AdOverlay {
    static constexpr const char* kRootName = "Reklam";
    static constexpr const char* kCloseName = "ReklamKapat";
    static constexpr const char* kCountdownName = "ReklamSayac";

    Ref<GameObject> root;
    Ref<ui::Text> countdown;
    Ref<ui::Button> close;

    /// Builds the overlay in `scene`; a press of the close button sets `closeRequested`.
    static AdOverlay build(Scene& scene, int sortingOrder, std::weak_ptr<bool> closeRequested);
    /// "Ödül için 3 sn" with the remaining seconds rounded up.
    void showRemaining(double seconds) const;
    bool alive() const { return bool(root); }
    /// Destroys the overlay's objects at the end of the frame.
    void dismiss() const;
};

} // namespace engine
