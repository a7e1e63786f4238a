#pragma once
// The layout pass of one scene, kept as a scene system so that its results die with the scene: rect
// transforms from anchors and their screen placement, layout groups, scroll views, slider visuals and
// text layouts, canvas by canvas in sorting order. It also keeps the draw order of the graphics, which
// the draw list and the UI ray cast (top-most first) both follow. Run by the UI system, main thread.
//
// A pass keeps what it read of every object it placed. The next run first compares those against the
// objects (and the scene's hierarchy version, the screen size and the canvases); when all are the same
// a pass would place everything where it is, so only the texts are laid out again in their rectangles
// (a new string in the same label) and the placement stays. An object that moved or was resized on its
// own (a gauge's needle) has just its subtree placed again, from what its parent had; one placed by a
// layout group or a scroll view, or holding a slider, has the whole pass run.

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"
#include "platform/ui/rect.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace engine::ui {

class Canvas;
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

    /// Lays the canvases out for the screen at the player's UI scale (Canvas::scaleFactor).
    void run(glm::ivec2 screenSize, FontLibrary& fonts, float uiScale = 1.0f);

    /// Passes that placed the rectangles (the other runs found nothing moved).
    std::uint64_t placements() const { return m_placements; }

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

    /// A rect transform's own fields, which the game assigns directly.
    struct RectFields {
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
        /// Bit for bit, as a transform tells its writes: a few wide compares instead of ten float ones,
        /// for every object every frame; a field written with -0 over 0 only has its object placed again.
        bool operator==(const RectFields& other) const {
            using Bits = std::array<std::uint32_t, 10>;
            return std::bit_cast<Bits>(*this) == std::bit_cast<Bits>(other);
        }
    };
    /// What a pass read of one placed object, as it left it; the pointers are valid while the scene's
    /// hierarchy version stays the one of the pass.
    struct Watched {
        GameObject* object = nullptr;
        Node parent;                               ///< what the object was placed in
        std::size_t end = 0;                       ///< the entry after its subtree's
        std::size_t graphics = 0, graphicsEnd = 0; ///< its subtree's graphics in m_graphics
        std::size_t texts = 0, textsEnd = 0;       ///< its subtree's texts in m_watchedTexts
        bool placedByOthers = false;               ///< by a layout group or a scroll view above it
        RectTransform* rect = nullptr;
        std::uint64_t moves = 0; ///< the transform's move count: unchanged, so are the values below
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
        RectFields fields;
        LayoutGroup* group = nullptr; ///< enabled at the pass
        std::array<float, 12> groupKey{};
        ScrollRect* scroll = nullptr; ///< enabled at the pass
        const RectTransform* scrollContent = nullptr;
        glm::vec2 scrollPosition{0.0f};
        std::uint8_t scrollFlags = 0;
        Slider* slider = nullptr; ///< enabled at the pass
        float sliderValue = 0;
        int sliderDirection = 0;
        const RectTransform* sliderFill = nullptr;
        const RectTransform* sliderHandle = nullptr;
    };
    static_assert(sizeof(RectFields) == 10 * sizeof(float), "compared as bytes: no padding");
    struct WatchedCanvas {
        Canvas* canvas = nullptr;
        RectTransform* rect = nullptr;
        int sortingOrder = 0;
        float scale = 1.0f;
        RectFields fields; ///< of its rect transform, if it has one
    };
    struct WatchedText {
        Text* text = nullptr;
        float pixelsPerUnit = 1.0f;
        glm::vec2 size{0.0f};
    };

    const Parts& partsOf(GameObject& object);
    /// True when a pass would place everything as the last one did; lays the texts out on the way.
    bool unchanged(glm::ivec2 screenSize, FontLibrary& fonts);
    void place(glm::ivec2 screenSize, FontLibrary& fonts);
    static RectFields fieldsOf(const RectTransform& rt);
    Watched watch(GameObject& object, const Parts& parts) const;
    static bool same(const Watched& w);
    /// Places the subtree of entry `index` again; false when it did not come out as the same objects.
    bool replace(std::size_t index, FontLibrary& fonts);
    template <class T> static void put(std::vector<T>& list, std::size_t& cursor, T value);

    void visit(GameObject& object, const Node& parent, FontLibrary& fonts);
    void placeRect(RectTransform& rt, const Rect& parentRect, bool driven);
    void placeScrollContent(RectTransform& content, ScrollRect& scroll, const Rect& viewport);

    Scene& m_scene;
    std::vector<LaidOutGraphic> m_graphics;
    std::unordered_map<const RectTransform*, ScrollRect*> m_scrollContents; ///< this pass only
    std::unordered_set<const RectTransform*> m_driven;                      ///< placed by a layout group
    std::unordered_map<const GameObject*, Parts> m_parts;
    std::size_t m_visited = 0; ///< objects visited by this pass

    float m_uiScale = 1.0f;
    bool m_placed = false; ///< a pass has run and the lists below are its record
    glm::ivec2 m_placedScreen{0};
    std::uint64_t m_placedVersion = 0;
    std::vector<WatchedCanvas> m_watchedCanvases;
    std::vector<Watched> m_watched;
    std::vector<WatchedText> m_watchedTexts;
    /// Where a visit writes its entries: the ends of the lists in a whole pass, a subtree's own entries
    /// when only it is placed again.
    struct Cursor {
        std::size_t watched = 0, graphics = 0, texts = 0;
    } m_cursor;
    std::uint64_t m_placements = 0;
};

} // namespace engine::ui
