/*
 * Wraps a frame step so that the demo gets its camera work and gives way to the player's first
 * input. After each step the wrapper looks for input that is not the autopilot's; if there is
 * none, the cameras choose a phase from the scene, the coach's place and the time, and inject
 * touches to match. Sweep and crane share one finger and its state, so a change of phase lifts it
 * before it goes down elsewhere.
 */
#include "autopilot/window_demo.h"

#include "autopilot/hand.h"
#include "bus/sehir_rolu.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "state/city_contract.h"
#include "state/keys.h"

#include <glm/geometric.hpp>

namespace sefer::autopilot {

namespace {

// Injected touches arrive through the same Input as real ones, so only the finger's id tells them
// apart.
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

// False outside the destination city, so bays elsewhere never start the crane. The parent object
// of the bays is measured as well as its children.
bool DemoCameras::nearBay(engine::Scene& scene) const {
    if (sahnePlakasi(scene) != m_driver.prefInt(keys::Bitis))
        return false;
    const CityContract* city = scene.findSystem<CityContract>();
    const engine::GameObject* coach = city ? city->coach.get() : nullptr;
    if (!coach || !city->bays)
        return false;
    const auto near = [&](const engine::GameObject& bay) {
        return glm::distance(bay.transform().position(), coach->transform().position()) < kCraneRange;
    };
    if (near(*city->bays))
        return true;
    for (const auto& bay : city->bays->children())
        if (near(*bay))
            return true;
    return false;
}

// The order decides: when the result shows, the coach is usually still in range of a bay, and the
// crane would otherwise go on.
DemoCameras::Phase DemoCameras::phaseNow(engine::Scene& scene, double now) const {
    // The trip's result is shown over the coach in its bay: the camera holds where the crane took it.
    if (const CityContract* city = scene.findSystem<CityContract>();
        city && city->screen.result && city->screen.result->activeInHierarchy())
        return Phase::Still;
    if (nearBay(scene))
        return Phase::Crane;
    const double seconds = now - m_sceneStart;
    // Time within the current cycle: 50 s after the start gives 50 - 30 * 1 = 20, a sweep; 70 s
    // gives 70 - 30 * 2 = 10, following again.
    const double t = seconds - kCycle * double(int(seconds / kCycle));
    return t < kFollowUntil ? Phase::Follow : Phase::Sweep;
}

void DemoCameras::fingerDown(std::initializer_list<glm::vec2> shares) {
    // A point of the 3D view that no control covers: the camera turns only for a finger off the controls.
    const glm::vec2 screen = m_driver.engine().get<engine::Input>().screenSize();
    for (const glm::vec2 share : shares) {
        const glm::vec2 point = screen * share;
        // A raycast that is not ok counts as covered. If no point is free, the finger stays up.
        const auto hits = engine::ui::raycastUi(m_driver.engine().activeScene(), point);
        if (!hits.ok() || !hits.hits.empty())
            continue;
        m_finger = point;
        m_fingerDown = true;
        m_fingerFrames = 0;
        m_driver.engine().get<engine::Input>().injectTouch(kFinger, m_finger, engine::TouchPhase::Began);
        return;
    }
}

void DemoCameras::fingerUp() {
    if (!m_fingerDown)
        return;
    m_fingerDown = false;
    m_driver.engine().get<engine::Input>().injectTouch(kFinger, m_finger, engine::TouchPhase::Ended);
}

// Cancels the touch where fingerUp() would end it, and does nothing when no finger is down.
void DemoCameras::letGo() {
    if (m_fingerDown)
        m_driver.engine().get<engine::Input>().injectTouch(kFinger, m_finger, engine::TouchPhase::Canceled);
    m_fingerDown = false;
}

void DemoCameras::afterFrame() {
    engine::Scene& scene = m_driver.engine().activeScene();
    const double now = m_driver.engine().time().runningTime();
    if (scene.name() != m_scene) {
        // A new scene starts behind the coach; a finger left down in the old one is lifted.
        fingerUp();
        m_scene = scene.name();
        m_sceneStart = now;
        m_phase = Phase::Follow;
        m_strokes = 0;
        return;
    }
    if (const CityContract* city = scene.findSystem<CityContract>(); !city || !city->coach)
        return;
    const Phase phase = phaseNow(scene, now);
    if (phase != m_phase) {
        fingerUp();
        if (phase == Phase::Sweep)
            fingerDown({{0.5f, 0.6f}, {0.35f, 0.5f}, {0.6f, 0.4f}});
        m_phase = phase;
        // The first move waits for the next frame, after the touch has begun.
        return;
    }
    if (m_phase == Phase::Crane) {
        crane();
        return;
    }
    // Only a sweep gets here with the finger down, since entering the other phases lifts it.
    if (m_fingerDown) {
        m_finger.x += kSweepStep;
        m_driver.engine().get<engine::Input>().injectTouch(kFinger, m_finger, engine::TouchPhase::Moved);
    }
}

void DemoCameras::crane() {
    // Stroke after stroke down the screen, as a thumb would, until the camera looks down on the coach.
    if (!m_fingerDown) {
        // A stroke counts even when no point was free, so attempts stop at 24 per scene.
        if (m_strokes < kCraneStrokes) {
            ++m_strokes;
            fingerDown({{0.5f, 0.8f}, {0.3f, 0.8f}, {0.7f, 0.8f}});
        }
        return;
    }
    // Thirty moves of 10 pixels make a stroke of 300; the 31st frame lifts the finger, and a later
    // one starts the next stroke.
    if (++m_fingerFrames > kStrokeFrames) {
        fingerUp();
        return;
    }
    m_finger.y -= kStrokeStep;
    m_driver.engine().get<engine::Input>().injectTouch(kFinger, m_finger, engine::TouchPhase::Moved);
}

std::function<void()> demoFrameStep(scenario::ScenarioDriver& driver, std::function<void()> step,
                                    DemoCameras& cameras) {
    // The driver and cameras are held by reference and must outlive the returned function; the
    // step is owned by it.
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
