#pragma once
// Short hands for scene builders: canvases, panels, labels, buttons with a caption, sliders, input
// fields, lines and scroll views, all in one neutral look (rounded panels, sizes readable at the
// 1920 × 1080 reference). Used while a scene is being built; it only creates objects and components.

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_line.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace engine::ui {

/// The builder's own colours (straight alpha): plain greys and one blue, for the engine's overlays (the
/// advert, notices) and tests. The game's look is its own (content/ui_kit.h) and is passed in.
namespace defaults {
inline constexpr glm::vec4 kBackdrop{0.06f, 0.09f, 0.14f, 0.92f};  ///< full-screen backgrounds
inline constexpr glm::vec4 kPanel{0.11f, 0.15f, 0.22f, 0.94f};     ///< panels
inline constexpr glm::vec4 kPanelLight{0.18f, 0.23f, 0.32f, 1.0f}; ///< fields, tracks, list rows
inline constexpr glm::vec4 kPrimary{0.26f, 0.47f, 0.80f, 1.0f};    ///< main actions
inline constexpr glm::vec4 kSecondary{0.40f, 0.44f, 0.50f, 1.0f};  ///< other actions
inline constexpr glm::vec4 kNeutral{0.32f, 0.36f, 0.43f, 1.0f};    ///< back and close
inline constexpr glm::vec4 kText{0.96f, 0.97f, 0.98f, 1.0f};
inline constexpr glm::vec4 kTextDim{0.70f, 0.74f, 0.80f, 1.0f};
inline constexpr glm::vec4 kTextDark{0.10f, 0.11f, 0.13f, 1.0f};
inline constexpr glm::vec4 kBad{0.88f, 0.22f, 0.20f, 1.0f}; ///< a notice that something failed
} // namespace defaults

/// Where a new element goes in its parent: the RectTransform fields in one value.
struct UiRect {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};

    /// Centred on the parent's centre, offset by `position`.
    static UiRect centered(glm::vec2 position, glm::vec2 size);
    /// At a point anchor (0..1 in the parent; the pivot is the same point): (0, 1) is the top-left.
    static UiRect anchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    /// Fills the parent less a margin on every side.
    static UiRect fill(float margin = 0.0f);
    /// A band across the parent's top (or bottom with `atTop` false) of the given height.
    static UiRect band(bool atTop, float height, float margin = 0.0f);

    void applyTo(RectTransform& rt) const;
};

enum class ButtonLook { Primary, Secondary, Neutral, Plain };

/// A scroll view's parts.
struct ScrollView {
    ScrollRect& scroll;
    RectTransform& content;
    LayoutGroup* layout; ///< the content's column (or grid), null if none was asked for
};

class UiBuilder {
public:
    static constexpr float kCornerRadius = 18.0f;
    static constexpr int kBodySize = 36;
    static constexpr int kTitleSize = 56;

    explicit UiBuilder(Scene& scene) : m_scene(scene) {}

    /// A root canvas at the 1920 × 1080 reference.
    Canvas& canvas(std::string name, int sortingOrder = 0);
    /// The scene's event system (made once, on its own object).
    EventSystem& eventSystem();
    /// An empty rectangle (a group to hang others under).
    RectTransform& rect(GameObject& parent, std::string name, const UiRect& where);
    Image& panel(GameObject& parent, std::string name, const UiRect& where,
                 glm::vec4 color = defaults::kPanel, float cornerRadius = kCornerRadius);
    Image& image(GameObject& parent, std::string name, const UiRect& where, std::shared_ptr<Texture> texture,
                 bool preserveAspect = true);
    Text& label(GameObject& parent, std::string name, std::string text, const UiRect& where,
                int fontSize = kBodySize, TextAnchor alignment = TextAnchor::MiddleCenter,
                glm::vec4 color = defaults::kText);
    /// A rounded button with a centred caption in a child named "Text".
    Button& button(GameObject& parent, std::string name, std::string caption, const UiRect& where,
                   ButtonLook look = ButtonLook::Primary, int fontSize = kBodySize);
    /// A track with a fill and a round handle ("Fill Area/Fill", "Handle Slide Area/Handle").
    Slider& slider(GameObject& parent, std::string name, const UiRect& where, float minValue, float maxValue,
                   float value, bool wholeNumbers);
    /// A field with children "Text" and "Placeholder".
    InputField& inputField(GameObject& parent, std::string name, const UiRect& where,
                           std::string placeholderText, int fontSize = kBodySize);
    LineRenderer2D& line(GameObject& parent, std::string name, const UiRect& where,
                         glm::vec4 color = defaults::kPrimary, float thickness = 6.0f);
    /// A clipped viewport with a child "Content" that a column of `spacing` fills from the top.
    ScrollView scrollView(GameObject& parent, std::string name, const UiRect& where, float spacing = 12.0f,
                          glm::vec4 background = defaults::kPanelLight);

    static glm::vec4 colorOf(ButtonLook look);

private:
    GameObject& element(GameObject* parent, std::string name, const UiRect& where);

    Scene& m_scene;
};

} // namespace engine::ui
