/*
 * Creates scene objects already fitted with their UI components and returns references to them. A
 * UiRect holds a placement as anchors, pivot, position and size. Apart from canvases and the event
 * system, which are created in the scene without a parent, each object is made by element(), which
 * applies that placement to a new RectTransform before further components are added. Compound
 * controls build their child parts through the same public helpers and then connect them to the
 * control component through Ref handles, so the parts have to exist before the control is wired.
 */
#include "platform/ui/ui_builder.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine::ui {

UiRect UiRect::centered(glm::vec2 position, glm::vec2 size) {
    return UiRect{glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, size};
}

UiRect UiRect::anchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return UiRect{anchor, anchor, anchor, position, size};
}

// With the anchors on opposite corners of the parent, size is added to the parent's size. A margin
// of 12 gives -24 on both axes, so a 300 × 100 parent leaves 276 × 76, centred by the middle
// pivot.
UiRect UiRect::fill(float margin) {
    return UiRect{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
                  glm::vec2(-2.0f * margin)};
}

UiRect UiRect::band(bool atTop, float height, float margin) {
    // Both anchors share one height, so `height` is the band's real height, while the width is the
    // parent's less two margins. The pivot lies on the same edge, so the margin has to point
    // inwards: down (negative) from the top, up from the bottom.
    const float y = atTop ? 1.0f : 0.0f;
    return UiRect{
        {0.0f, y}, {1.0f, y}, {0.5f, y}, {0.0f, atTop ? -margin : margin}, {-2.0f * margin, height}};
}

// Sets the inputs only; the rectangle is worked out from them when UiLayout::placeRect() runs.
void UiRect::applyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
}

glm::vec4 UiBuilder::colorOf(ButtonLook look) {
    switch (look) {
    case ButtonLook::Primary:
        return defaults::kPrimary;
    case ButtonLook::Secondary:
        return defaults::kSecondary;
    case ButtonLook::Neutral:
        return defaults::kNeutral;
    case ButtonLook::Plain:
        return glm::vec4(1.0f);
    }
    // Reached only by a value outside the enumeration, since the switch covers every look.
    return defaults::kPrimary;
}

// The transform is added before the object is handed out; rect() relies on this and dereferences
// getComponent<RectTransform>() without a test.
GameObject& UiBuilder::element(GameObject* parent, std::string name, const UiRect& where) {
    GameObject& o = m_scene.createObject(std::move(name), parent);
    where.applyTo(o.addComponent<RectTransform>());
    return o;
}

Canvas& UiBuilder::canvas(std::string name, int sortingOrder) {
    GameObject& o = m_scene.createObject(std::move(name));
    // No placement is applied here: for a root canvas UiLayout::place() overwrites anchors, size
    // and position so that it covers the screen, and keeps only the pivot.
    o.addComponent<RectTransform>();
    Canvas& c = o.addComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

EventSystem& UiBuilder::eventSystem() {
    if (EventSystem* existing = m_scene.findObjectOfType<EventSystem>(true))
        return *existing;
    return m_scene.createObject("EventSystem").addComponent<EventSystem>();
}

RectTransform& UiBuilder::rect(GameObject& parent, std::string name, const UiRect& where) {
    return *element(&parent, std::move(name), where).getComponent<RectTransform>();
}

Image& UiBuilder::panel(GameObject& parent, std::string name, const UiRect& where, glm::vec4 color,
                        float cornerRadius) {
    Image& image = element(&parent, std::move(name), where).addComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

Image& UiBuilder::image(GameObject& parent, std::string name, const UiRect& where,
                        std::shared_ptr<Texture> texture, bool preserveAspect) {
    Image& image = element(&parent, std::move(name), where).addComponent<Image>();
    image.texture = std::move(texture);
    image.preserveAspect = preserveAspect;
    return image;
}

Text& UiBuilder::label(GameObject& parent, std::string name, std::string text, const UiRect& where,
                       int fontSize, TextAnchor alignment, glm::vec4 color) {
    Text& t = element(&parent, std::move(name), where).addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    // Labels let taps through to what lies beneath (the button they caption, the map).
    t.raycastTarget = false;
    return t;
}

Button& UiBuilder::button(GameObject& parent, std::string name, std::string caption, const UiRect& where,
                          ButtonLook look, int fontSize) {
    GameObject& o = element(&parent, std::move(name), where);
    Image& background = o.addComponent<Image>();
    background.color = colorOf(look);
    background.cornerRadius = look == ButtonLook::Plain ? 0.0f : kCornerRadius;
    Button& b = o.addComponent<Button>();
    b.targetGraphic = Ref<Graphic>(background);
    Text& text = label(o, "Text", std::move(caption), UiRect::fill(12.0f), fontSize, TextAnchor::MiddleCenter,
                       look == ButtonLook::Plain ? defaults::kTextDark : defaults::kText);
    text.fontStyle = FontStyle::Bold;
    // Captions longer than the button shrink rather than spill.
    text.bestFit = true;
    text.maxSize = fontSize;
    // Half the asked size, but not under 12: 36 may shrink to 18, while 20 stops at 12 instead of
    // 10.
    text.minSize = std::max(12, fontSize / 2);
    return b;
}

Slider& UiBuilder::slider(GameObject& parent, std::string name, const UiRect& where, float minValue,
                          float maxValue, float value, bool wholeNumbers) {
    GameObject& o = element(&parent, std::move(name), where);
    // The height doubles as the handle's width. It is read from size.y, which is a true height
    // only when the two vertical anchors are equal; with stretched anchors it is a difference from
    // the parent's height.
    const float handle = where.size.y;
    // A height of 60 gives a track of 21 units; a height of 20 gives 8, because 35% would be only
    // 7. Half of this is the corner radius, which rounds the track's ends.
    const float track = std::max(8.0f, handle * 0.35f);
    panel(o, "Background",
          UiRect{{0.0f, 0.5f}, {1.0f, 0.5f}, glm::vec2(0.5f), {0.0f, 0.0f}, {-handle, track}},
          defaults::kPanelLight, track * 0.5f);
    // The same rectangle as the background, so a full fill covers the track exactly. Both are one
    // handle narrower than the slider: 400 × 60 leaves a track 340 wide, starting 30 units in.
    RectTransform& fillArea = rect(
        o, "Fill Area", UiRect{{0.0f, 0.5f}, {1.0f, 0.5f}, glm::vec2(0.5f), {0.0f, 0.0f}, {-handle, track}});
    Image& fill = panel(fillArea.gameObject(), "Fill", UiRect::fill(), defaults::kPrimary, track * 0.5f);
    fill.raycastTarget = false;
    // Half a handle is left free at either end, so a knob centred on an end of this area still
    // lies inside the slider. The knob's own width is one handle once its horizontal anchors meet;
    // as built they span the area, which makes it wider.
    RectTransform& slideArea =
        rect(o, "Handle Slide Area",
             UiRect{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), {0.0f, 0.0f}, {-handle, 0.0f}});
    Image& knob =
        panel(slideArea.gameObject(), "Handle",
              UiRect{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), {0.0f, 0.0f}, {handle, 0.0f}},
              defaults::kText, handle * 0.5f);

    Slider& s = o.addComponent<Slider>();
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.wholeNumbers = wholeNumbers;
    s.fillRect = Ref<RectTransform>(fill.rectTransform());
    s.handleRect = Ref<RectTransform>(knob.rectTransform());
    s.targetGraphic = Ref<Graphic>(knob);
    // Set last, so that the value meets the final range, whole-number setting and rectangles, not
    // those of a fresh Slider.
    s.setValueWithoutNotify(value);
    // The whole slider takes taps, not only its thin track.
    Image& hitArea = o.addComponent<Image>();
    // Zero alpha keeps the hit area invisible. It sits on the slider's own object, which the
    // layout pass lists before the track, fill and knob.
    hitArea.color = glm::vec4(0.0f);
    return s;
}

InputField& UiBuilder::inputField(GameObject& parent, std::string name, const UiRect& where,
                                  std::string placeholderText, int fontSize) {
    GameObject& o = element(&parent, std::move(name), where);
    Image& background = o.addComponent<Image>();
    background.color = defaults::kPanelLight;
    background.cornerRadius = kCornerRadius * 0.6f;
    // Leaves 24 units free at the left and right and 8 above and below. Both texts share it, so
    // the hint and the typed text start at the same place.
    const UiRect inset{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), {-48.0f, -16.0f}};
    Text& text = label(o, "Text", "", inset, fontSize, TextAnchor::MiddleLeft, defaults::kText);
    Text& hint = label(o, "Placeholder", std::move(placeholderText), inset, fontSize, TextAnchor::MiddleLeft,
                       defaults::kTextDim);
    hint.fontStyle = FontStyle::Italic;

    InputField& field = o.addComponent<InputField>();
    field.targetGraphic = Ref<Graphic>(background);
    field.textComponent = Ref<Text>(text);
    field.placeholder = Ref<Text>(hint);
    field.caretColor = defaults::kText;
    return field;
}

LineRenderer2D& UiBuilder::line(GameObject& parent, std::string name, const UiRect& where, glm::vec4 color,
                                float thickness) {
    LineRenderer2D& l = element(&parent, std::move(name), where).addComponent<LineRenderer2D>();
    l.color = color;
    l.lineThickness = thickness;
    l.raycastTarget = false;
    return l;
}

ScrollView UiBuilder::scrollView(GameObject& parent, std::string name, const UiRect& where, float spacing,
                                 glm::vec4 background) {
    GameObject& o = element(&parent, std::move(name), where);
    Image& bg = o.addComponent<Image>();
    bg.color = background;
    bg.cornerRadius = kCornerRadius;
    ScrollRect& scroll = o.addComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;

    // The content hangs from the viewport's top and grows downwards with its rows.
    RectTransform& content =
        rect(o, ScrollRect::kContentName,
             UiRect{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, glm::vec2(0.0f), glm::vec2(0.0f)});
    VerticalLayoutGroup& column = content.gameObject().addComponent<VerticalLayoutGroup>();
    column.spacing = spacing;
    // Padding equals the spacing, so the outer rows are as far from the edges as from each other.
    column.padding = RectOffset{spacing, spacing, spacing, spacing};
    // UiLayout::visit() fits the content to its rows before it applies the scroll position, so the
    // scrollable distance follows from the fitted height.
    column.fitToContent = true;
    column.controlChildCrossSize = true;
    scroll.content = Ref<RectTransform>(content);
    // The result holds plain references and a pointer, so it is usable only while these objects
    // live.
    return ScrollView{scroll, content, &column};
}

} // namespace engine::ui
