/*
 * Turns finger samples into calls on pointer handlers. update() feeds Input's touches to
 * processPointer(), which hands each to press(), move() or release(); these keep one Finger record
 * per id, holding the controls that are owed a pointerUp, endDrag or pointerExit. Targets come
 * from raycastAll(), whose first hit decides a press and a click, and from walks up the parents
 * for drags and scrolling. Handlers may call back into the event system, so the records are
 * brought up to date before handlers are called.
 */
#include "platform/ui/event_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_registry.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine::ui {
namespace {

/// The nearest enabled pointer handler on the object or above it.
PointerHandler* handlerAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        for (PointerHandler* h : o->getComponents<PointerHandler>())
            if (h->isActiveAndEnabled())
                return h;
    return nullptr;
}

PointerPhase phaseOf(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began:
        return PointerPhase::Began;
    case TouchPhase::Moved:
        return PointerPhase::Moved;
    case TouchPhase::Stationary:
        return PointerPhase::Stationary;
    case TouchPhase::Ended:
        return PointerPhase::Ended;
    case TouchPhase::Canceled:
        return PointerPhase::Canceled;
    }
    // Reached only by a value outside the enum; as a cancel it lets the finger go without a click.
    return PointerPhase::Canceled;
}

} // namespace

EventSystem* EventSystem::current(const Scene& scene) {
    const UiRegistry* registry = scene.findSystem<UiRegistry>();
    if (!registry)
        return nullptr;
    // The first enabled entry wins, and update() compares itself with it, so a further event
    // system stays idle until that one is disabled.
    for (const Ref<EventSystem>& es : registry->eventSystems)
        if (es && es->isActiveAndEnabled())
            return es.get();
    return nullptr;
}

void EventSystem::onEnable() {
    UiRegistry::add(scene().system<UiRegistry>().eventSystems, *this);
}

InputField* EventSystem::focusedField() const {
    return m_focused.get();
}

std::vector<UiHit> EventSystem::raycastAll(glm::vec2 screenPoint) const {
    std::vector<UiHit> hits;
    const UiLayout* layout = scene().findSystem<UiLayout>();
    if (!layout)
        return hits;
    const auto& graphics = layout->graphics();
    // Walked backwards to give the top-most element first, which press(), release() and
    // processScroll() rely on when they take the front hit.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled())
            continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt || !rt->containsScreenPoint(screenPoint))
            continue;
        if (it->clip && !it->clip->contains(screenPoint))
            continue;
        PointerHandler* handler = handlerAbove(&g->gameObject());
        // A control that refuses the pointer ends the search but keeps its hit with a null
        // handler. A tap on a switched-off button thus reaches neither a control above it in the
        // tree nor one drawn behind it.
        if (handler && !handler->acceptsPointer())
            handler = nullptr;
        hits.push_back({Ref<Graphic>(g), g->gameObject().ref(), Ref<PointerHandler>(handler)});
    }
    return hits;
}

EventSystem::Finger* EventSystem::finger(int id) {
    for (Finger& f : m_fingers)
        if (f.id == id)
            return &f;
    return nullptr;
}

// Unlike handlerAbove(), this walks past handlers that refuse the pointer or do not drag, so a
// list can be dragged by a switched-off button inside it.
PointerHandler* EventSystem::dragTarget(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (PointerHandler* h : o->getComponents<PointerHandler>())
            if (h->handlesDrag() && h->acceptsPointer())
                return h;
    return nullptr;
}

void EventSystem::processPointer(const PointerSample& sample) {
    switch (sample.phase) {
    case PointerPhase::Began:
        press(sample);
        break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
        move(sample);
        break;
    case PointerPhase::Ended:
        release(sample.pointerId, sample.position, false);
        break;
    case PointerPhase::Canceled:
        release(sample.pointerId, sample.position, true);
        break;
    }
}

void EventSystem::press(const PointerSample& sample) {
    // An id that is still down had no end reported. Cancelling it first gives the old control its
    // pointerUp and keeps ids unique in m_fingers.
    if (finger(sample.pointerId))
        release(sample.pointerId, sample.position, true);
    const std::vector<UiHit> hits = raycastAll(sample.position);
    PointerHandler* handler = hits.empty() ? nullptr : hits.front().handler.get();

    // A press anywhere but on the focused field ends its editing.
    if (m_focused && handler != static_cast<PointerHandler*>(m_focused.get()))
        setFocus(nullptr);

    Finger f;
    f.id = sample.pointerId;
    f.pressPosition = f.lastPosition = sample.position;
    if (!hits.empty())
        f.pressObject = hits.front().object;
    f.pressed = Ref<PointerHandler>(handler);
    f.hovered = Ref<PointerHandler>(handler);
    // Listed before the handlers hear of it, so that one calling back into the event system finds
    // the finger.
    m_fingers.push_back(f);

    const PointerEvent e{sample.pointerId, sample.position, sample.position, {0.0f, 0.0f}};
    if (handler) {
        handler->pointerEnter(e);
        handler->pointerDown(e);
    }
}

void EventSystem::move(const PointerSample& sample) {
    Finger* f = finger(sample.pointerId);
    if (!f)
        return;
    const PointerEvent e{sample.pointerId, sample.position, f->pressPosition,
                         sample.position - f->lastPosition};
    f->lastPosition = sample.position;
    // Measured from the press, not from the last sample, so slow movement adds up: from (100, 100)
    // to (108, 109) is about 12.04 pixels and passes the default threshold of 12. Where nothing
    // takes the drag, the press stays clickable and the next sample tries again.
    if (!f->dragStarted && glm::distance(sample.position, f->pressPosition) >= dragThreshold) {
        PointerHandler* target = dragTarget(f->pressObject.get());
        if (!target)
            return;
        f->dragStarted = true;
        f->dragging = Ref<PointerHandler>(target);
        // A drag taken by another control (a list scrolling under a button) lets go of the press.
        Ref<PointerHandler> pressed = f->pressed;
        if (pressed && pressed.get() != target) {
            // The record is settled before pointerUp() because a handler may change m_fingers and
            // leave f dangling; nothing after this call uses f.
            f->pressed.reset();
            f->clickable = false;
            pressed->pointerUp(e);
        }
        // The first delta spans the whole way from the press, so that the movement made below the
        // threshold is not lost to the dragged control.
        const PointerEvent begin{e.pointerId, e.position, e.pressPosition, e.position - e.pressPosition};
        target->beginDrag(begin);
        return;
    }
    if (f->dragStarted) {
        if (PointerHandler* target = f->dragging.get())
            target->drag(e);
    }
}

void EventSystem::release(int id, glm::vec2 position, bool cancelled) {
    Finger* found = finger(id);
    if (!found)
        return;
    // Copied and erased before any handler runs: a handler that releases the same id again finds
    // nothing, so no control is let go twice.
    const Finger f = *found;
    std::erase_if(m_fingers, [id](const Finger& g) { return g.id == id; });

    const PointerEvent e{id, position, f.pressPosition, position - f.lastPosition};
    if (PointerHandler* d = f.dragging.get())
        d->endDrag(e);
    if (PointerHandler* p = f.pressed.get()) {
        p->pointerUp(e);
        if (!cancelled && f.clickable) {
            // The ray is cast after pointerUp(), so it sees what that call changed. The click
            // needs the same control to be top-most at the release point; a finger that slid off,
            // or a panel that now covers the control, gives none.
            const std::vector<UiHit> hits = raycastAll(position);
            if (!hits.empty() && hits.front().handler.get() == p)
                p->pointerClick(e);
        }
    }
    // Exit is sent only here: move() does not update hovered, so a finger that slides off its
    // control still counts as over it until it lifts.
    if (PointerHandler* h = f.hovered.get())
        h->pointerExit(e);
}

void EventSystem::processScroll(glm::vec2 screenPoint, glm::vec2 lines) {
    const std::vector<UiHit> hits = raycastAll(screenPoint);
    if (hits.empty())
        return;
    // Only the top element and its ancestors are tried, so a panel without a scrolling parent
    // keeps the wheel from a list behind it.
    for (GameObject* o = hits.front().object.get(); o; o = o->parent())
        for (PointerHandler* h : o->getComponents<PointerHandler>())
            if (h->handlesScroll() && h->acceptsPointer()) {
                h->scroll(lines);
                return;
            }
}

void EventSystem::setFocus(InputField* field) {
    if (m_focused.get() == field)
        return;
    Ref<InputField> previous = m_focused;
    // Stored before the old field is told, so focusedField() already answers with the new one
    // during unfocus().
    m_focused = Ref<InputField>(field);
    if (previous)
        previous->unfocus();
}

void EventSystem::update() {
    // A second event system in the scene would deliver every touch twice: only the current one reads.
    const Input* input = engine().find<Input>();
    if (!input || current(scene()) != this)
        return;
    std::vector<int> seen;
    for (const Touch& t : input->touches()) {
        seen.push_back(t.fingerId);
        processPointer({t.fingerId, t.position, phaseOf(t.phase)});
    }
    // A finger Input stopped reporting without an end (focus lost) is let go without a click.
    std::vector<int> lost;
    // The ids are gathered first because release() erases from m_fingers, and each is looked up
    // again as a handler may have removed it meanwhile. A finger pressed by a script under an id
    // that Input does not report is cancelled here too.
    for (const Finger& f : m_fingers)
        if (std::find(seen.begin(), seen.end(), f.id) == seen.end())
            lost.push_back(f.id);
    for (int id : lost)
        if (const Finger* f = finger(id))
            release(id, f->lastPosition, true);
    if (input->mouseWheel() != 0)
        processScroll(input->mousePosition(), {0.0f, input->mouseWheel()});
}

void EventSystem::onDisable() {
    // Leaves the registry first, so current() no longer returns this one while handlers run. Each
    // held finger is then cancelled, which gives pressed controls their pointerUp but no click.
    UiRegistry::remove(scene().system<UiRegistry>().eventSystems, *this);
    std::vector<int> ids;
    for (const Finger& f : m_fingers)
        ids.push_back(f.id);
    for (int id : ids)
        if (const Finger* f = finger(id))
            release(id, f->lastPosition, true);
    setFocus(nullptr);
}

UiRaycastResult raycastUi(const Scene& scene, glm::vec2 screenPoint) {
    const EventSystem* es = EventSystem::current(scene);
    if (!es)
        return UiRaycastResult{{}, UiRaycastError::NoEventSystem};
    return UiRaycastResult{es->raycastAll(screenPoint), UiRaycastError::None};
}

} // namespace engine::ui
