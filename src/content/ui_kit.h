#pragma once
// The game's look for scene builders: the palette, and short calls that make a canvas, panels, labels and
// buttons with consistent sizes on the 1920 × 1080 reference canvas.

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <glm/glm.hpp>
#include <string>

namespace sefer::content {

namespace palette {
inline constexpr glm::vec4 kNight{0.075f, 0.118f, 0.204f, 1}; ///< menu background
inline constexpr glm::vec4 kDusk{0.129f, 0.188f, 0.290f, 1};  ///< background band
inline constexpr glm::vec4 kPanel{0.106f, 0.157f, 0.251f, 1}; ///< panels over the background
inline constexpr glm::vec4 kCard{0.176f, 0.239f, 0.349f, 1};  ///< cards inside panels
inline constexpr glm::vec4 kAmber{0.976f, 0.627f, 0.141f, 1}; ///< the main action
inline constexpr glm::vec4 kTeal{0.137f, 0.620f, 0.620f, 1};  ///< secondary actions
inline constexpr glm::vec4 kSlate{0.306f, 0.380f, 0.494f, 1}; ///< neutral buttons
inline constexpr glm::vec4 kRed{0.851f, 0.263f, 0.255f, 1};   ///< closing, refusing
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kMuted{0.737f, 0.792f, 0.863f, 1}; ///< secondary text
inline constexpr glm::vec4 kGold{1.0f, 0.843f, 0.361f, 1};    ///< money
inline constexpr glm::vec4 kAsphalt{0.196f, 0.212f, 0.235f, 1};
inline constexpr glm::vec4 kShade{0, 0, 0, 0.55f}; ///< dims what lies under a dialog
} // namespace palette

/// Where a rectangle sits, in canvas units: a point anchor (0..1 of the parent), the offset of the
/// rectangle's CENTRE from that point, and the size.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

/// A canvas object with its scene's event system (made once per scene); a root unless `parent` is given
/// (a coach carries its own screen).
engine::GameObject& makeCanvas(engine::Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0,
                               engine::GameObject* parent = nullptr);
/// An empty rectangle.
engine::GameObject& makeRect(engine::GameObject& parent, const std::string& name, const Place& place);
/// A rectangle that fills its parent.
engine::GameObject& makeFill(engine::GameObject& parent, const std::string& name);
engine::ui::Image& makePanel(engine::GameObject& parent, const std::string& name, const Place& place,
                             glm::vec4 color = palette::kPanel, float cornerRadius = 28);
engine::ui::Image& makeBackdrop(engine::GameObject& parent, const std::string& name, glm::vec4 color);
engine::ui::Text& makeLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                            const Place& place, int fontSize = 36,
                            engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter,
                            bool bold = false, glm::vec4 color = palette::kWhite);
/// A rounded button with a centred caption; bind its operations with onClick.add.
engine::ui::Button& makeButton(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, const Place& place,
                               glm::vec4 color = palette::kSlate, int fontSize = 40);
/// Where the keyboard's and the pad's focus starts on the screen or dialog the control is on.
void markMainAction(engine::ui::Selectable& control);
/// What B / Esc press while the control is in reach: the screen's "Geri", a dialog's close.
void markBackAction(engine::ui::Selectable& control);
/// Lets the focus into a part of the UI or keeps it out (a driving screen: its keys drive the coach).
void setFocusReach(engine::GameObject& part, bool navigable);
/// Adds an operation binding that shows or hides an object, as a panel's open and close buttons do.
void bindSetActive(engine::ui::Button& button, engine::GameObject& target, bool active);
/// A horizontal slider of whole numbers: a transparent tap area over the track ("Ray") with its fill
/// ("Dolgu") and a round handle ("Tutamak"); taps anywhere on its height move it. The value starts at
/// `value` without a notification.
engine::ui::Slider& makeSlider(engine::GameObject& parent, const std::string& name, const Place& place,
                               float min, float max, float value);
/// A horizontal bar whose fill is the returned image (filled from the left).
engine::ui::Image& makeProgressBar(engine::GameObject& parent, const std::string& name, const Place& place);

} // namespace sefer::content
