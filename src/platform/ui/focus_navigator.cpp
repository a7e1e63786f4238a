#include "platform/ui/focus_navigator.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_registry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::ui {
namespace {

/// Over every canvas of the game.
constexpr int kRingSortingOrder = 30000;
constexpr const char* kRingCanvasName = "OdakCercevesi";

bool navigable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* scope = o->getComponent<FocusScope>(); scope && scope->enabled())
            return scope->navigable;
    return true;
}

Rect screenRectOf(const Selectable& control) {
    const auto* rt = control.gameObject().getComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

/// The screen's rectangle, from the canvas of the control (its rect is the screen's, scaled).
Rect screenBounds(const Scene& scene) {
    Rect bounds;
    if (const auto* registry = scene.findSystem<UiRegistry>())
        for (const Ref<Canvas>& canvas : registry->canvases)
            if (canvas && canvas->isRootCanvas())
                if (const auto* rt = canvas->gameObject().getComponent<RectTransform>();
                    rt && rt->laidOut()) {
                    const Rect r = rt->screenRect();
                    bounds =
                        bounds.empty() ? r : Rect{glm::min(bounds.min, r.min), glm::max(bounds.max, r.max)};
                }
    return bounds;
}

/// Whether a ray at `point` finds the control (or, with `within`, anything below that object) on top.
bool onTop(const EventSystem& es, glm::vec2 point, const Selectable& control, const GameObject* within) {
    const std::vector<UiHit> hits = es.raycastAll(point);
    if (hits.empty())
        return false;
    const PointerHandler* handler = hits.front().handler.get();
    if (handler == &control)
        return true;
    if (!within || !handler)
        return false;
    for (const GameObject* o = &handler->gameObject(); o; o = o->parent())
        if (o == within)
            return true;
    return false;
}

bool onTopSomewhere(const EventSystem& es, const Rect& r, const Selectable& control,
                    const GameObject* within) {
    static constexpr std::array<glm::vec2, 5> kProbes = {
        {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}};
    for (const glm::vec2 t : kProbes)
        if (onTop(es, r.min + r.size() * t, control, within))
            return true;
    return false;
}

/// The scroll view whose content holds the control, if any.
ScrollRect* scrollAbove(const Selectable& control) {
    for (const GameObject* o = control.gameObject().parent(); o; o = o->parent())
        if (auto* scroll = o->getComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
            return scroll;
    return nullptr;
}

/// Rows top to bottom, each left to right: a control whose centre lies within half the height of a
/// row's first control joins that row. The controls of a scroll view stand together at the view's place,
/// in the order of their content however it is scrolled, so that Tab runs through a list once.
std::vector<Selectable*> readingOrder(const std::vector<Selectable*>& controls) {
    struct Placed {
        Selectable* control;
        Rect key;            ///< its own rectangle, or its scroll view's
        glm::vec2 inContent; ///< inside a scroll view: its centre relative to the content's corner
    };
    std::vector<Placed> placed;
    for (Selectable* c : controls) {
        Placed p{c, screenRectOf(*c), {0.0f, 0.0f}};
        if (ScrollRect* scroll = scrollAbove(*c)) {
            if (const auto* view = scroll->gameObject().getComponent<RectTransform>())
                p.key = view->screenRect();
            if (const RectTransform* content = scroll->contentRect())
                p.inContent = screenRectOf(*c).center() - content->screenRect().min;
        }
        placed.push_back(p);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.key.center().y > b.key.center().y; });
    std::vector<Selectable*> out;
    for (std::size_t i = 0; i < placed.size();) {
        std::size_t end = i + 1;
        const float rowY = placed[i].key.center().y;
        const float reach = std::max(placed[i].key.height() * 0.5f, 1.0f);
        while (end < placed.size() && rowY - placed[end].key.center().y < reach)
            ++end;
        std::stable_sort(placed.begin() + std::ptrdiff_t(i), placed.begin() + std::ptrdiff_t(end),
                         [](const Placed& a, const Placed& b) {
                             if (a.key.center().x != b.key.center().x)
                                 return a.key.center().x < b.key.center().x;
                             if (a.inContent.y != b.inContent.y)
                                 return a.inContent.y > b.inContent.y;
                             return a.inContent.x < b.inContent.x;
                         });
        for (std::size_t k = i; k < end; ++k)
            out.push_back(placed[k].control);
        i = end;
    }
    return out;
}

/// The gap between two intervals, 0 where they overlap.
float gap(float aMin, float aMax, float bMin, float bMax) {
    return std::max({0.0f, bMin - aMax, aMin - bMax});
}

} // namespace

FocusNavigator* FocusNavigator::current(const Scene& scene) {
    const EventSystem* es = EventSystem::current(scene);
    return es ? es->gameObject().getComponent<FocusNavigator>() : nullptr;
}

void FocusNavigator::awake() {
    GameObject& canvasObject = scene().createObject(kRingCanvasName);
    auto& canvas = canvasObject.addComponent<Canvas>();
    canvas.sortingOrder = kRingSortingOrder;
    canvas.followsUiScale = false;
    canvasObject.addComponent<RectTransform>();
    GameObject& ring = scene().createObject("Halka", &canvasObject);
    auto& rt = ring.addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.pivot = {0, 0};
    Image& image = ring.addComponent<Image>();
    image.raycastTarget = false;
    m_ring = Ref<Image>(&image);
    ring.setActive(false);
    if (const Input* input = engine().find<Input>())
        m_shown = input->lastDevice() == InputDevice::Keyboard || input->lastDevice() == InputDevice::Gamepad;
}

void FocusNavigator::onDestroy() {
    if (m_ring)
        if (GameObject* canvas = m_ring->gameObject().parent())
            scene().destroy(*canvas);
}

bool FocusNavigator::inReach(const Selectable& control) const {
    if (!control.interactable || !control.acceptsPointer() || !navigable(control.gameObject()))
        return false;
    const auto* rt = control.gameObject().getComponent<RectTransform>();
    const EventSystem* es = EventSystem::current(scene());
    if (!rt || !rt->laidOut() || !es)
        return false;
    const Rect onScreen = rt->screenRect().intersect(screenBounds(scene()));
    if (onScreen.empty())
        return false;
    // Inside a scroll view the focus may go to a control scrolled out of sight: the view scrolls to it.
    if (const ScrollRect* scroll = scrollAbove(control)) {
        const auto* view = scroll->gameObject().getComponent<RectTransform>();
        if (!view)
            return false;
        const Rect shown = onScreen.intersect(view->screenRect());
        if (!shown.empty() && onTopSomewhere(*es, shown, control, nullptr))
            return true;
        return onTopSomewhere(*es, view->screenRect(), control, &scroll->gameObject());
    }
    return onTopSomewhere(*es, onScreen, control, nullptr);
}

std::vector<Selectable*> FocusNavigator::reachable() const {
    std::vector<Selectable*> found;
    const auto* registry = scene().findSystem<UiRegistry>();
    if (!registry)
        return found;
    for (const Ref<Canvas>& canvas : registry->canvases) {
        if (!canvas || !canvas->isRootCanvas() || !canvas->isActiveAndEnabled())
            continue;
        for (Selectable* s : canvas->gameObject().getComponentsInChildren<Selectable>())
            if (inReach(*s))
                found.push_back(s);
    }
    return readingOrder(found);
}

bool FocusNavigator::setFocus(Selectable* control) {
    if (!control || !inReach(*control))
        return false;
    if (m_focus.get() != control) {
        remember(m_focus.get());
        m_focus = Ref<Selectable>(control);
    }
    // A control of a scroll view comes into sight.
    if (ScrollRect* scroll = scrollAbove(*control))
        scroll->reveal(screenRectOf(*control));
    return true;
}

void FocusNavigator::remember(Selectable* control) {
    if (!control)
        return;
    std::erase_if(m_history, [control](const Ref<Selectable>& r) { return !r || r.get() == control; });
    m_history.push_back(Ref<Selectable>(control));
    constexpr std::size_t kKept = 16;
    if (m_history.size() > kKept)
        m_history.erase(m_history.begin());
}

void FocusNavigator::ensureFocus(bool objectsChanged) {
    const bool kept = m_focus && inReach(*m_focus);
    if (kept && !objectsChanged)
        return;
    const std::vector<Selectable*> inReachNow = reachable();
    std::vector<Ref<Selectable>> mains;
    Selectable* newMain = nullptr;
    for (Selectable* s : inReachNow)
        if (s->mainAction) {
            mains.push_back(Ref<Selectable>(s));
            const bool before = std::any_of(m_mainsInReach.begin(), m_mainsInReach.end(),
                                            [s](const Ref<Selectable>& r) { return r.get() == s; });
            if (!before && !newMain)
                newMain = s;
        }
    m_mainsInReach = std::move(mains);
    if (kept) {
        // A main action that came into reach beside the focus (a panel showed its button) takes it.
        if (newMain)
            setFocus(newMain);
        return;
    }
    // The focus went out of reach: back to where it was before (a dialog closed), else to the main
    // action of what is on top now, else to its first control.
    const auto reachableNow = [&](const Selectable* s) {
        return std::find(inReachNow.begin(), inReachNow.end(), s) != inReachNow.end();
    };
    Selectable* next = nullptr;
    for (auto it = m_history.rbegin(); it != m_history.rend() && !next; ++it)
        if (*it && reachableNow(it->get()))
            next = it->get();
    if (!next && !m_mainsInReach.empty())
        next = m_mainsInReach.front().get();
    if (!next && !inReachNow.empty())
        next = inReachNow.front();
    if (next)
        setFocus(next);
    else if (m_focus) {
        remember(m_focus.get());
        m_focus.reset();
    }
}

bool FocusNavigator::held(const Input& input, Move move) const {
    const glm::vec2 stick = input.leftStick();
    switch (move) {
    case Move::Up:
        return input.getKey(Key::Up) || input.getKey(Key::PadUp) || stick.y > stickThreshold;
    case Move::Down:
        return input.getKey(Key::Down) || input.getKey(Key::PadDown) || stick.y < -stickThreshold;
    case Move::Left:
        return input.getKey(Key::Left) || input.getKey(Key::PadLeft) || stick.x < -stickThreshold;
    case Move::Right:
        return input.getKey(Key::Right) || input.getKey(Key::PadRight) || stick.x > stickThreshold;
    case Move::Next:
        return input.getKey(Key::Tab) && !input.getKey(Key::Shift);
    case Move::Previous:
        return input.getKey(Key::Tab) && input.getKey(Key::Shift);
    case Move::None:
        break;
    }
    return false;
}

FocusNavigator::Move FocusNavigator::readMove(const Input& input) {
    struct Source {
        Move move;
        Key key, pad;
    };
    static constexpr std::array<Source, 4> kSources = {{{Move::Up, Key::Up, Key::PadUp},
                                                        {Move::Down, Key::Down, Key::PadDown},
                                                        {Move::Left, Key::Left, Key::PadLeft},
                                                        {Move::Right, Key::Right, Key::PadRight}}};
    const double now = engine().time().unscaledTime();
    for (const Source& s : kSources)
        if (input.getKeyDown(s.key) || input.getKeyDown(s.pad)) {
            m_heldMove = s.move;
            m_nextRepeat = now + repeatDelay;
            return s.move;
        }
    if (input.getKeyDown(Key::Tab)) {
        m_heldMove = input.getKey(Key::Shift) ? Move::Previous : Move::Next;
        m_nextRepeat = now + repeatDelay;
        return m_heldMove;
    }
    // The stick counts once it leans past the threshold, then repeats like a held key.
    if (m_heldMove != Move::None && held(input, m_heldMove)) {
        if (now < m_nextRepeat)
            return Move::None;
        m_nextRepeat = now + repeatInterval;
        return m_heldMove;
    }
    m_heldMove = Move::None;
    const glm::vec2 stick = input.leftStick();
    if (std::max(std::abs(stick.x), std::abs(stick.y)) > stickThreshold) {
        m_heldMove = std::abs(stick.x) > std::abs(stick.y) ? (stick.x > 0 ? Move::Right : Move::Left)
                                                           : (stick.y > 0 ? Move::Up : Move::Down);
        m_nextRepeat = now + repeatDelay;
        return m_heldMove;
    }
    return Move::None;
}

void FocusNavigator::moveFocus(Move move) {
    Selectable* from = m_focus.get();
    if (!from)
        return;
    if (auto* slider = dynamic_cast<Slider*>(from); slider && (move == Move::Left || move == Move::Right)) {
        float step = (slider->maxValue - slider->minValue) * sliderStep;
        if (slider->wholeNumbers)
            step = std::max(1.0f, std::round(step));
        const bool increase = (move == Move::Right) == (slider->direction != Slider::Direction::RightToLeft);
        slider->setValue(slider->value() + (increase ? step : -step));
        return;
    }
    const std::vector<Selectable*> candidates = reachable();
    if (move == Move::Next || move == Move::Previous) {
        const auto at = std::find(candidates.begin(), candidates.end(), from);
        if (candidates.empty() || at == candidates.end())
            return;
        const auto n = std::ptrdiff_t(candidates.size());
        const std::ptrdiff_t i = at - candidates.begin();
        setFocus(candidates[std::size_t((i + (move == Move::Next ? 1 : n - 1)) % n)]);
        return;
    }
    const Rect a = screenRectOf(*from);
    const glm::vec2 c = a.center();
    const bool vertical = move == Move::Up || move == Move::Down;
    const float sign = move == Move::Up || move == Move::Right ? 1.0f : -1.0f;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        if (s == from)
            continue;
        const Rect b = screenRectOf(*s);
        const glm::vec2 d = b.center() - c;
        const float along = (vertical ? d.y : d.x) * sign;
        if (along <= 1.0f)
            continue;
        // Controls in line with this one come first; among them the nearest.
        const float side =
            vertical ? gap(a.min.x, a.max.x, b.min.x, b.max.x) : gap(a.min.y, a.max.y, b.min.y, b.max.y);
        const float offset = std::abs(vertical ? d.x : d.y);
        const float score = along + side * 4.0f + offset * 0.5f;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best)
        setFocus(best);
}

void FocusNavigator::press(Selectable& control) {
    if (auto* field = dynamic_cast<InputField*>(&control)) {
        field->focus();
        return;
    }
    // A slider keeps its value: left and right move it.
    if (dynamic_cast<Slider*>(&control))
        return;
    // The pointer's own sequence, so that a press sounds and looks as a tap does.
    const glm::vec2 at = screenRectOf(control).center();
    const PointerEvent e{-1, at, at, {0.0f, 0.0f}};
    Ref<Selectable> keep(&control);
    control.pointerDown(e);
    if (keep)
        control.pointerUp(e);
    if (keep)
        control.pointerClick(e);
}

bool FocusNavigator::pressBack() {
    // Of several ways back in reach (a city's panel inside a dialog), the one nearest the focus in the
    // tree: the deepest common parent.
    const auto depthShared = [this](const Selectable& s) {
        int depth = 0;
        for (const GameObject* a = &s.gameObject(); a; a = a->parent()) {
            for (const GameObject* b = m_focus ? &m_focus->gameObject() : nullptr; b; b = b->parent())
                if (a == b) {
                    for (const GameObject* up = a; up; up = up->parent())
                        ++depth;
                    return depth;
                }
        }
        return 0;
    };
    Selectable* best = nullptr;
    int bestDepth = -1;
    for (Selectable* s : reachable())
        if (s->backAction)
            if (const int depth = depthShared(*s); depth > bestDepth) {
                best = s;
                bestDepth = depth;
            }
    if (!best)
        return false;
    press(*best);
    return true;
}

void FocusNavigator::step() {
    Input* input = engine().find<Input>();
    if (!input)
        return;
    const bool wasShown = m_shown;
    const InputDevice device = input->lastDevice();
    m_shown = device == InputDevice::Keyboard || device == InputDevice::Gamepad;

    const EventSystem* es = EventSystem::current(scene());
    InputField* editing = es ? es->focusedField() : nullptr;
    if (editing) {
        // The keyboard is the field's; the pad's B or A end the editing, its D-pad leaves the field.
        m_editing = true;
        if (input->getKeyDown(Key::PadA) || input->getKeyDown(Key::PadB)) {
            input->consumeKeyDown(Key::PadA);
            input->consumeKeyDown(Key::PadB);
            editing->unfocus();
        } else if (input->getKeyDown(Key::PadUp) || input->getKeyDown(Key::PadDown)) {
            const Move move = input->getKeyDown(Key::PadUp) ? Move::Up : Move::Down;
            input->consumeKeyDown(Key::PadUp);
            input->consumeKeyDown(Key::PadDown);
            editing->unfocus();
            ensureFocus(false);
            moveFocus(move);
        }
        placeHighlight();
        return;
    }
    m_editing = false;

    // Alt+Enter is the window's (full screen), not a press.
    const bool confirm =
        (input->getKeyDown(Key::Enter) && !input->getKey(Key::Alt)) || input->getKeyDown(Key::PadA);
    const bool back = input->getKeyDown(Key::Escape) || input->getKeyDown(Key::PadB);
    const Move move = readMove(*input);
    // Looking for a control again costs a walk over the canvases: only when asked, while one is held, or
    // when the scene's objects changed since a search found none.
    const std::uint64_t version = scene().hierarchyVersion();
    const bool changed = version != m_searchedVersion;
    if (confirm || back || move != Move::None || m_focus || changed) {
        ensureFocus(changed);
        m_searchedVersion = version;
    }

    if (back && pressBack()) {
        input->consumeKeyDown(Key::Escape);
        input->consumeKeyDown(Key::PadB);
    } else if (m_focus && (confirm || move != Move::None)) {
        // Taken only when the focus acts: while driving the same keys and buttons are the coach's.
        for (const Key key : {Key::Enter, Key::PadA, Key::Up, Key::Down, Key::Left, Key::Right, Key::PadUp,
                              Key::PadDown, Key::PadLeft, Key::PadRight, Key::Tab})
            input->consumeKeyDown(key);
        // The first key after the mouse or a finger only shows where the focus is.
        if (wasShown) {
            if (move != Move::None)
                moveFocus(move);
            else
                press(*m_focus);
        }
    }
    placeHighlight();
}

void FocusNavigator::placeHighlight() {
    Image* ring = m_ring.get();
    if (!ring)
        return;
    Selectable* focus = m_focus.get();
    const bool show = m_shown && focus && inReach(*focus);
    GameObject& ringObject = ring->gameObject();
    if (ringObject.activeSelf() != show)
        ringObject.setActive(show);
    if (!show)
        return;
    const auto* rt = focus->gameObject().getComponent<RectTransform>();
    const Rect r = rt->screenRect();
    // Canvas units of the control's canvas, in pixels.
    const float local = rt->rect().width();
    const float pixelsPerUnit = local > 0 ? r.width() / local : 1.0f;
    const float outset = (highlightGap + highlightWidth) * pixelsPerUnit;
    float radius = 0;
    if (const auto* face = dynamic_cast<const Image*>(focus->targetGraphic.get()))
        radius = face->cornerRadius * pixelsPerUnit;
    else if (const auto* own = focus->gameObject().getComponent<Image>())
        radius = own->cornerRadius * pixelsPerUnit;

    // The ring's canvas counts in pixels: one unit is one pixel whatever the window.
    const Rect screen = screenBounds(scene());
    if (auto* canvas = ringObject.parent()->getComponent<Canvas>())
        canvas->referenceResolution = glm::max(screen.size(), glm::vec2(1.0f));
    auto* ringRect = ringObject.getComponent<RectTransform>();
    ringRect->anchoredPosition = r.min - glm::vec2(outset) - screen.min;
    ringRect->sizeDelta = r.size() + glm::vec2(2 * outset);
    ring->color = highlightColor;
    ring->cornerRadius =
        std::min(radius + outset, std::min(ringRect->sizeDelta.x, ringRect->sizeDelta.y) * 0.5f);
    ring->outlineWidth = highlightWidth * pixelsPerUnit;
}

} // namespace engine::ui
