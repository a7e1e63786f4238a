#pragma once
// The layout pass of one scene, kept as a scene system so that its results die with the scene: rect
// transforms from anchors and their screen placement, layout groups, scroll views, slider visuals and
// text layouts, canvas by canvas in sorting order. It also keeps the draw order of the graphics, which
// the draw list and the UI ray cast (top-most first) both follow. Run by the UI system, main thread.

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"
#include "platform/ui/rect.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace engine::ui {

class FontLibrary;
class Graphic;
class LayoutGroup;
class RectTransform;
class ScrollRect;
class Slider;
class Text;

/// One graphic as the last pass left it.
struct LaidOutGraphic {
    Ref<Graphic> graphic;
    std::optional<Rect> clip; ///< screen pixels; from the scroll views above it
    glm::mat4 toScreen{1.0f};
    float pixelsPerUnit = 1.0f;
};

class UiLayout : public SceneSystem {
public:
    explicit UiLayout(Scene& scene) : m_scene(scene) {}

    void run(glm::ivec2 screenSize, FontLibrary& fonts);

    /// Graphics in draw order, bottom first.
    const std::vector<LaidOutGraphic>& graphics() const { return m_graphics; }

private:
    struct Node {
        Rect rect;
        glm::mat4 toScreen{1.0f};
        std::optional<Rect> clip;
    };
    /// What an object holds for the layout, found once and kept until its component list changes; the
    /// weak handle tells a live object from a new one at the address of a destroyed one.
    struct Parts {
        Ref<GameObject> object;
        std::uint64_t componentsVersion = 0;
        RectTransform* rect = nullptr;
        LayoutGroup* group = nullptr;
        ScrollRect* scroll = nullptr;
        Slider* slider = nullptr;
        std::vector<Graphic*> graphics; ///< in component order
        std::vector<Text*> texts;       ///< beside each graphic: the text it is, or null
    };

    const Parts& partsOf(GameObject& object);

    void visit(GameObject& object, const Node& parent, FontLibrary& fonts);
    void placeRect(RectTransform& rt, const Rect& parentRect, bool driven);
    void placeScrollContent(RectTransform& content, ScrollRect& scroll, const Rect& viewport);

    Scene& m_scene;
    std::vector<LaidOutGraphic> m_graphics;
    std::unordered_map<const RectTransform*, ScrollRect*> m_scrollContents; ///< this pass only
    std::unordered_set<const RectTransform*> m_driven;                      ///< placed by a layout group
    std::unordered_map<const GameObject*, Parts> m_parts;
    std::size_t m_visited = 0; ///< objects visited by this pass
};

} // namespace engine::ui
