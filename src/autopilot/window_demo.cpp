#include "autopilot/window_demo.h"

#include "autopilot/hand.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "state/scene_contract.h"

namespace sefer::autopilot {

namespace {

constexpr const char* kResultPanel = "SeferSonuPaneli";

bool autopilotFinger(int finger) {
    return finger == Hand::kFinger || finger == DemoCameras::kFinger;
}

} // namespace

bool playerTookOver(const engine::Input& input) {
    if (!input.keyPresses().empty())
        return true;
    for (const auto button :
         {engine::MouseButton::Left, engine::MouseButton::Right, engine::MouseButton::Middle})
        if (input.getMouseButtonDown(button))
            return true;
    for (const engine::Touch& touch : input.touches())
        if (!autopilotFinger(touch.fingerId) && touch.phase == engine::TouchPhase::Began)
            return true;
    return false;
}

DemoCameras::Phase DemoCameras::phaseAt(double seconds) const {
    const double t = seconds - kCycle * double(int(seconds / kCycle));
    return t < kFollowUntil ? Phase::Follow : Phase::Sweep;
}

void DemoCameras::beginSweep() {
    // A point of the 3D view that no control covers: the camera turns only for a finger off the controls.
    const glm::vec2 screen = m_driver.engine().get<engine::Input>().screenSize();
    for (const glm::vec2 share : {glm::vec2(0.5f, 0.6f), glm::vec2(0.35f, 0.5f), glm::vec2(0.6f, 0.4f)}) {
        const glm::vec2 point = screen * share;
        const auto hits = engine::ui::raycastUi(m_driver.engine().activeScene(), point);
        if (!hits.ok() || !hits.hits.empty())
            continue;
        m_finger = point;
        m_fingerDown = true;
        m_driver.engine().get<engine::Input>().injectTouch(kFinger, m_finger, engine::TouchPhase::Began);
        return;
    }
}

void DemoCameras::endSweep() {
    if (!m_fingerDown)
        return;
    m_fingerDown = false;
    m_driver.engine().get<engine::Input>().injectTouch(kFinger, m_finger, engine::TouchPhase::Ended);
}

void DemoCameras::letGo() {
    if (m_fingerDown)
        m_driver.engine().get<engine::Input>().injectTouch(kFinger, m_finger, engine::TouchPhase::Canceled);
    m_fingerDown = false;
}

void DemoCameras::afterFrame() {
    auto& input = m_driver.engine().get<engine::Input>();
    engine::Scene& scene = m_driver.engine().activeScene();
    const double now = m_driver.engine().time().runningTime();
    if (scene.name() != m_scene) {
        // A new scene starts behind the coach; a finger left down in the old one is lifted.
        endSweep();
        m_scene = scene.name();
        m_sceneStart = now;
        m_phase = Phase::Follow;
        return;
    }
    if (!scene.findWithTag(tags::Player))
        return;
    // The trip's result is shown over the coach standing in its bay, seen from behind.
    const Phase phase = scene.find(kResultPanel) ? Phase::Follow : phaseAt(now - m_sceneStart);
    if (phase != m_phase) {
        if (m_phase == Phase::Sweep)
            endSweep();
        else
            beginSweep();
        m_phase = phase;
        return;
    }
    if (m_fingerDown) {
        m_finger.x += kSweepStep;
        input.injectTouch(kFinger, m_finger, engine::TouchPhase::Moved);
    }
}

std::function<void()> demoFrameStep(app::ScenarioDriver& driver, std::function<void()> step,
                                    DemoCameras& cameras) {
    return [&driver, &cameras, step = std::move(step)] {
        step();
        if (!driver.running())
            return;
        if (playerTookOver(driver.engine().get<engine::Input>())) {
            driver.handBack();
            cameras.letGo();
            return;
        }
        cameras.afterFrame();
    };
}

} // namespace sefer::autopilot
