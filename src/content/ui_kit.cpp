/*
 * Assembles UI controls from scene objects and components, placing them with makeRect() at a fixed
 * size or makeFill() to fill the parent. makeCanvas() has to come first: it sets the layer that
 * children copy and creates the tap voice that makeButton() looks up when the button is made. Most
 * builders return the component a caller goes on to configure, and the click and press handlers
 * bound here hold references that are tested before use.
 */
#include "content/ui_kit.h"

#include "content/ui_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/focus_scope.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {
constexpr const char* kTapVoice = "ArayuzSesi";

// The tap voice of the canvas a control sits on.
engine::AudioSource* tapVoiceFor(GameObject& control) {
    // Climbs to the topmost ancestor and looks for the voice from there. Null means none was
    // found, and makeButton() then adds no sound.
    GameObject* root = &control;
    while (root->parent())
        root = root->parent();
    GameObject* voice = root->findChild(kTapVoice);
    return voice ? voice->getComponent<engine::AudioSource>() : nullptr;
}
} // namespace

engine::GameObject& makeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                               GameObject* parent) {
    GameObject& canvas = scene.createObject(name, parent);
    canvas.setLayer(5); // the UI layer, as cameras and ray casts tell it apart
    canvas.addComponent<ui::Canvas>().sortingOrder = sortingOrder;
    canvas.addComponent<ui::RectTransform>();
    // One voice for the taps of every button on this canvas.
    // The menus' own voice: it plays on while the game is paused, under the effects volume.
    auto& voice = scene.createObject(kTapVoice, &canvas).addComponent<engine::AudioSource>();
    voice.group = engine::AudioGroup::Interface;
    voice.setClip(makeTapClip());
    // One event system serves the whole scene: the first canvas creates it with its focus ring,
    // and later ones find it and add nothing.
    if (!scene.findObjectOfType<ui::EventSystem>(true)) {
        GameObject& events = scene.createObject("EventSystem");
        events.addComponent<ui::EventSystem>();
        // The keyboard's and the pad's focus: a white ring clear of the kit's rounded buttons.
        auto& focus = events.addComponent<ui::FocusNavigator>();
        focus.highlightColor = palette::kWhite;
        focus.highlightWidth = 7;
        focus.highlightGap = 7;
    }
    return canvas;
}

engine::GameObject& makeRect(engine::GameObject& parent, const std::string& name, const Place& place) {
    GameObject& o = parent.scene().createObject(name, &parent);
    // The layer is copied once, at creation, so a parent must have its own layer set before
    // children are added.
    o.setLayer(parent.layer());
    auto& rect = o.addComponent<ui::RectTransform>();
    // With anchor {0.5, 1}, position {0, -50} and a height of 60, the centre lies 50 below the
    // parent's top edge and the rect spans 20 to 80 below it.
    rect.place(place.anchor, place.position, place.size);
    rect.pivot = {0.5f, 0.5f}; // the offset places the centre, whatever the anchor
    return o;
}

engine::GameObject& makeFill(engine::GameObject& parent, const std::string& name) {
    GameObject& o = parent.scene().createObject(name, &parent);
    o.setLayer(parent.layer());
    o.addComponent<ui::RectTransform>().stretch();
    return o;
}

ui::Image& makePanel(engine::GameObject& parent, const std::string& name, const Place& place, glm::vec4 color,
                     float cornerRadius) {
    ui::Image& image = makeRect(parent, name, place).addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

ui::Image& makeBackdrop(engine::GameObject& parent, const std::string& name, glm::vec4 color) {
    ui::Image& image = makeFill(parent, name).addComponent<ui::Image>();
    image.color = color;
    return image;
}

ui::Text& makeLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                    const Place& place, int fontSize, ui::TextAnchor alignment, bool bold, glm::vec4 color) {
    ui::Text& label = makeRect(parent, name, place).addComponent<ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
    label.color = color;
    // A label takes no pointer hits, so a tap on a button's caption reaches the face behind it.
    label.raycastTarget = false;
    return label;
}

ui::Button& makeButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                       const Place& place, glm::vec4 color, int fontSize) {
    // Corners grow with the height up to a limit: 60 high gives 18, and from 100 up the radius
    // stays at 30.
    ui::Image& face = makePanel(parent, name, place, color, std::min(place.size.y * 0.3f, 30.0f));
    GameObject& o = face.gameObject();
    ui::Button& button = o.addComponent<ui::Button>();
    button.targetGraphic = engine::Ref<ui::Graphic>(&face);
    ui::Text& label = makeLabel(o, "Yazi", caption, {{0.5f, 0.5f}, {0, 0}, place.size - glm::vec2(24, 8)},
                                fontSize, ui::TextAnchor::MiddleCenter, true);
    label.gameObject().getComponent<ui::RectTransform>()->stretch();
    if (auto* voice = tapVoiceFor(o)) {
        // The handler holds a Ref and tests it on each press, so a button that outlives the voice
        // just goes silent. It hangs on onPress, so the sound comes with the press and not with
        // the click.
        engine::Ref<engine::AudioSource> source(voice);
        button.onPress.add(std::string(kTapVoice) + ".PlayOneShot", [source] {
            if (source)
                source->playOneShot(source->clip(), 0.8f);
        });
    }
    return button;
}

void markMainAction(ui::Selectable& control) {
    control.mainAction = true;
}

void markBackAction(ui::Selectable& control) {
    control.backAction = true;
}

void setFocusReach(engine::GameObject& part, bool navigable) {
    auto* scope = part.getComponent<ui::FocusScope>();
    // Reuses a scope already present, so the reach can be switched back and forth without stacking
    // components.
    if (!scope)
        scope = &part.addComponent<ui::FocusScope>();
    scope->navigable = navigable;
}

void bindSetActive(ui::Button& button, engine::GameObject& target, bool active) {
    // The Ref lets a click after the target is gone do nothing. The handler's name is composed
    // once, here: a target named Panel gives "Panel.SetActive(true)".
    engine::Ref<GameObject> ref = target.ref();
    button.onClick.add(target.name() + ".SetActive(" + (active ? "true" : "false") + ")", [ref, active] {
        if (ref)
            ref->setActive(active);
    });
}

ui::Slider& makeSlider(engine::GameObject& parent, const std::string& name, const Place& place, float min,
                       float max, float value) {
    GameObject& o = makeRect(parent, name, place);
    o.addComponent<ui::Image>().color = {0, 0, 0, 0}; // the slider's tap area
    ui::Slider& slider = o.addComponent<ui::Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    slider.wholeNumbers = true;
    slider.setValueWithoutNotify(value);

    // The rail is thinner than the tap area: a height of 60 gives 13.8, and below about 35 the
    // floor of 8 takes over.
    const float track = std::max(place.size.y * 0.23f, 8.0f);
    ui::Image& rail =
        makePanel(o, "Ray", {{0.5f, 0.5f}, {0, 0}, {place.size.x, track}}, palette::kSlate, track / 2);
    ui::Image& fill = makeFill(rail.gameObject(), "Dolgu").addComponent<ui::Image>();
    fill.color = palette::kAmber;
    fill.cornerRadius = track / 2;
    fill.raycastTarget = false;
    slider.fillRect = fill.gameObject().getComponent<ui::RectTransform>();

    GameObject& area = makeFill(o, "TutamakAlani");
    ui::Image& handle = makeFill(area, "Tutamak").addComponent<ui::Image>();
    handle.color = palette::kWhite;
    // For a height of 60 the knob is 42. The handle is stretched vertically, so its sizeDelta.y of
    // 42 - 60 = -18 is taken off the area's height and leaves 42, equal to the width.
    const float knob = place.size.y * 0.7f;
    handle.cornerRadius = knob / 2;
    // The slider sets the handle's anchors to the value's point; its size is a circle around it.
    handle.gameObject().getComponent<ui::RectTransform>()->sizeDelta = {knob, knob - place.size.y};
    slider.handleRect = handle.gameObject().getComponent<ui::RectTransform>();
    slider.targetGraphic = engine::Ref<ui::Graphic>(&handle);
    return slider;
}

ui::Image& makeProgressBar(engine::GameObject& parent, const std::string& name, const Place& place) {
    ui::Image& frame = makePanel(parent, name + "Cerceve", place, palette::kCard, place.size.y / 2);
    ui::Image& fill = makeFill(frame.gameObject(), name).addComponent<ui::Image>();
    fill.color = palette::kAmber;
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    fill.fillOrigin = ui::Image::kOriginLeft;
    // The bar starts empty; the caller gets the fill, not the frame, and drives it through
    // fillAmount from 0 to 1.
    fill.fillAmount = 0;
    fill.cornerRadius = place.size.y / 2;
    return fill;
}

} // namespace sefer::content
