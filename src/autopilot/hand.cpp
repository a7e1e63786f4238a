#include "autopilot/hand.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <string>

namespace sefer::autopilot {

scenario::StepResult Hand::tap(std::string_view objectName) {
    return tapAt(objectName, 0.5f);
}

scenario::StepResult Hand::tapAt(std::string_view objectName, float fraction) {
    engine::GameObject* o = m_driver.engine().activeScene().find(objectName);
    if (!o)
        return {false, "no active control \"" + std::string(objectName) + "\" in scene " +
                           std::to_string(m_driver.sceneIndex())};
    return tap(*o, fraction);
}

scenario::StepResult Hand::tap(const engine::Ref<engine::ui::Button>& control) {
    if (!control)
        return {false, "the control is gone from scene " + std::to_string(m_driver.sceneIndex())};
    return tap(control->gameObject());
}

Hand::Reach Hand::reach(engine::GameObject& control, float fraction) const {
    const std::string name = control.name();
    auto* rect = control.getComponent<engine::ui::RectTransform>();
    if (!rect || !rect->laidOut())
        return {std::nullopt, "\"" + name + "\" is not on the screen"};
    const engine::ui::Rect box = rect->screenRect();
    const glm::vec2 point{box.min.x + std::clamp(fraction, 0.0f, 1.0f) * box.width(), box.center().y};

    // What a finger there would press: the top-most control under it must be this one.
    const auto hits = engine::ui::raycastUi(m_driver.engine().activeScene(), point);
    if (!hits.ok())
        return {std::nullopt, "\"" + name + "\" cannot be tapped: " + hits.reason()};
    const engine::ui::PointerHandler* handler = hits.hits.empty() ? nullptr : hits.hits.front().handler.get();
    if (!handler || &handler->gameObject() != &control)
        return {std::nullopt, "\"" + name + "\" is covered or does not take taps now"};
    return {point, {}};
}

scenario::StepResult Hand::tap(engine::GameObject& control, float fraction) {
    const std::string name = control.name();
    if (!m_driver.running())
        return {false, "\"" + name + "\" is not tapped: the autopilot has stopped"};
    const Reach reached = reach(control, fraction);
    if (!reached.point)
        return {false, reached.why};
    const glm::vec2 point = *reached.point;

    const engine::Ref<engine::GameObject> target = control.ref();
    auto& input = m_driver.engine().get<engine::Input>();
    input.injectTouch(kFinger, point, engine::TouchPhase::Began);
    m_driver.frames(1);
    // A player who took over in that frame gets the screen without this tap going through. Whatever came
    // up over the control in that frame (a question, the pause) would take the tap in its place: "Devam
    // Et" under the finger becomes the question's "Evet". The finger slides off instead.
    const bool stopped = !m_driver.running();
    const bool covered = !target || !reach(*target, fraction).point;
    input.injectTouch(kFinger, point,
                      stopped || covered ? engine::TouchPhase::Canceled : engine::TouchPhase::Ended);
    m_driver.frames(1);
    if (stopped)
        return {false, "\"" + name + "\" was not tapped: the autopilot has stopped"};
    if (covered)
        return {false, "\"" + name + "\" was covered as the finger came down"};
    return {};
}

} // namespace sefer::autopilot
