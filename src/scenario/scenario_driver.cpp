/*
 * Each step looks up an object of the active scene or a key by name, acts on the component or
 * input service it finds, and reports a failure as a StepResult with a message. Simulated time
 * moves only through stepFrame(), which open(), press(), frames() and a finger's first touch call;
 * the other steps run no frame and leave their effect to the frames the caller runs next. After
 * handBack(), frames() stops and setAxis() and pressDown() refuse, while release() still works so
 * that a held button can be let go.
 */
#include "scenario/scenario_driver.h"

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "state/prefs_text.h"

#include <cmath>
#include <sstream>

namespace sefer::scenario {

namespace {
// Searches depth first, an object before its children and a whole subtree before the next sibling,
// so the first match in that order wins when names repeat. Active state is not looked at, which is
// what lets findAnywhere() see hidden objects. The pointer is borrowed from the scene's tree and
// must not outlive it.
engine::GameObject* findIn(const std::vector<std::unique_ptr<engine::GameObject>>& list,
                           std::string_view name) {
    for (const auto& o : list) {
        if (o->name() == name)
            return o.get();
        if (engine::GameObject* found = findIn(o->children(), name))
            return found;
    }
    return nullptr;
}
std::optional<engine::Key> keyNamed(std::string_view name) {
    using engine::Key;
    // Letters and digits are reached by offset, so Key must keep A to Z and Alpha0 to Alpha9
    // consecutive: "c" gives Key::A + 2. An upper-case "C" falls through to the table and ends as
    // nullopt.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return Key(int(Key::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return Key(int(Key::Alpha0) + (name[0] - '0'));
    static const std::pair<std::string_view, Key> named[] = {
        {"space", Key::Space},
        {"enter", Key::Enter},
        {"escape", Key::Escape},
        {"backspace", Key::Backspace},
        {"delete", Key::Delete},
        {"tab", Key::Tab},
        {"left", Key::Left},
        {"right", Key::Right},
        {"up", Key::Up},
        {"down", Key::Down},
        {"home", Key::Home},
        {"end", Key::End},
        {"shift", Key::Shift},
        {"ctrl", Key::Ctrl},
        {"alt", Key::Alt},
        {"f11", Key::F11},
        {"pad-a", Key::PadA},
        {"pad-b", Key::PadB},
        {"pad-x", Key::PadX},
        {"pad-y", Key::PadY},
        {"pad-back", Key::PadBack},
        {"pad-start", Key::PadStart},
        {"pad-lb", Key::PadLeftShoulder},
        {"pad-rb", Key::PadRightShoulder},
        {"pad-up", Key::PadUp},
        {"pad-down", Key::PadDown},
        {"pad-left", Key::PadLeft},
        {"pad-right", Key::PadRight},
    };
    for (const auto& [n, key] : named)
        if (n == name)
            return key;
    return std::nullopt;
}

} // namespace

void ScenarioDriver::stepFrame() {
    // An empty std::function throws when called, hence the test. A custom step replaces the engine
    // step entirely, so it has to step the engine itself.
    if (m_frameStep)
        m_frameStep();
    else
        m_engine.step();
}

void ScenarioDriver::frames(int count) {
    // running() is asked again before each frame, so a quit during the third of ten frames ends
    // the loop after that one. A zero or negative count runs nothing.
    for (int i = 0; i < count && running(); ++i)
        stepFrame();
}

void ScenarioDriver::wait(double seconds) {
    // A part of a frame counts as a whole one, so a ratio of 50.3 runs 51 frames. The small
    // subtraction keeps rounding noise from adding a frame: 50.0000001 still gives 50, and zero
    // seconds gives none.
    frames(int(std::ceil(seconds / double(m_engine.config().fixedFrameTime) - 1e-6)));
}

StepResult ScenarioDriver::setAxis(std::string_view axis, float value) {
    // Tested before the input service is touched, so that no new override is laid over the
    // player's own steering.
    if (m_handedBack)
        return {false, "the player has the controls"};
    auto* input = m_engine.find<engine::Input>();
    if (!input)
        return {false, "this game has no input service"};
    input->setAxisOverride(axis, value);
    return {};
}

StepResult ScenarioDriver::holdKey(std::string_view key, bool down) {
    auto* input = m_engine.find<engine::Input>();
    const auto k = keyNamed(key);
    if (!input || !k)
        return {false, "unknown key \"" + std::string(key) + "\""};
    input->holdKey(*k, down);
    return {};
}

StepResult ScenarioDriver::tapKey(std::string_view key) {
    auto* input = m_engine.find<engine::Input>();
    const auto k = keyNamed(key);
    if (!input || !k)
        return {false, "unknown key \"" + std::string(key) + "\""};
    input->tapKey(*k);
    return {};
}

StepResult ScenarioDriver::open(int buildIndex) {
    if (!m_engine.catalogue().entry(buildIndex))
        return {false, "no scene with build index " + std::to_string(buildIndex)};
    m_engine.loadScene(buildIndex);
    // The requested scene takes over within a frame; without this one the caller's next lookup
    // would still search the old scene.
    stepFrame();
    return {};
}

StepResult ScenarioDriver::open(std::string_view name) {
    const int index = m_engine.catalogue().indexOf(name);
    if (index < 0)
        return {false, "no scene named \"" + std::string(name) + "\""};
    return open(index);
}

void ScenarioDriver::fingerDown(bool controlShown) {
    auto* input = m_engine.find<engine::Input>();
    if (!input)
        return;
    // A tap is a finger on the touch screen. Where the on-screen controls are hidden from a player who
    // last used the keys, the finger first brings them back, as a player's first touch does.
    const bool touchedLast = input->lastInputWasTouch();
    // The previous state is read before this call because reporting a touch may change the answer.
    input->injectTouchScreenUse();
    // A control already on screen needs no extra frame, and after a touch a missing control is not
    // hidden for this reason, so a frame would only advance the game.
    if (!controlShown && !touchedLast)
        stepFrame();
}

engine::GameObject* ScenarioDriver::touch(std::string_view objectName) {
    engine::GameObject* o = m_engine.activeScene().find(objectName);
    fingerDown(o != nullptr);
    // The second lookup matters only when the first failed, as fingerDown() may have run a frame
    // that brought the object back. A first hit stays valid because no frame runs in that case.
    return o ? o : m_engine.activeScene().find(objectName);
}

StepResult ScenarioDriver::press(std::string_view objectName) {
    engine::GameObject* o = touch(objectName);
    if (!o) {
        // The wider search only improves the message: it tells a misspelt name from an object that
        // is there but inactive.
        const bool hidden = findAnywhere(objectName) != nullptr;
        return {false, "no active object \"" + std::string(objectName) + "\" in scene " +
                           std::to_string(sceneIndex()) + (hidden ? " (it exists but is hidden)" : "")};
    }
    auto* button = o->getComponent<engine::ui::Button>();
    if (!button)
        return {false, "\"" + std::string(objectName) + "\" is not a button"};
    if (!button->click())
        return {false, "button \"" + std::string(objectName) + "\" does not take taps now"};
    // The frame may replace the scene, so neither the object nor the button may be used after it.
    stepFrame();
    return {};
}

StepResult ScenarioDriver::pressDown(std::string_view objectName) {
    if (m_handedBack)
        return {false, "the player has the controls"};
    engine::GameObject* o = touch(objectName);
    auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
    if (!button)
        return {false, "no active button \"" + std::string(objectName) + "\""};
    // The press binding is invoked directly instead of through click(), so whether the button
    // takes a finger has to be asked here.
    if (!button->acceptsPointer())
        return {false, "button \"" + std::string(objectName) + "\" does not take a finger now"};
    button->onPress.invoke();
    return {};
}

// Unlike pressDown(), this asks neither who has the controls nor whether the button takes a
// finger, since either may have changed while it was held.
StepResult ScenarioDriver::release(std::string_view objectName) {
    // A finger lifts whether or not its button is still on screen, as a pedal must let go.
    engine::GameObject* o = findAnywhere(objectName);
    auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
    if (!button)
        return {false, "no button \"" + std::string(objectName) + "\""};
    button->onRelease.invoke();
    return {};
}

StepResult ScenarioDriver::pressDown(const engine::Ref<engine::ui::Button>& button) {
    if (m_handedBack)
        return {false, "the player has the controls"};
    if (!button)
        return {false, "the button is gone"};
    fingerDown(button->gameObject().activeInHierarchy());
    // The handle is weak and fingerDown() may have run a frame in which the button was destroyed,
    // so it is tested a second time; the message then carries an empty name.
    if (!button || !button->acceptsPointer())
        return {false, "button \"" + (button ? button->gameObject().name() : std::string()) +
                           "\" does not take a finger now"};
    button->onPress.invoke();
    return {};
}

StepResult ScenarioDriver::release(const engine::Ref<engine::ui::Button>& button) {
    if (!button)
        return {false, "the button is gone"};
    button->onRelease.invoke();
    return {};
}

StepResult ScenarioDriver::type(std::string_view objectName, std::string_view text) {
    engine::GameObject* o = m_engine.activeScene().find(objectName);
    auto* field = o ? o->getComponent<engine::ui::InputField>() : nullptr;
    if (!field)
        return {false, "no active input field \"" + std::string(objectName) + "\""};
    field->typeText(std::string(text));
    return {};
}

std::optional<std::string> ScenarioDriver::label(std::string_view objectName) const {
    engine::GameObject* o = m_engine.activeScene().find(objectName);
    auto* text = o ? o->getComponent<engine::ui::Text>() : nullptr;
    // An empty optional means there is no active label, which callers can tell from a label whose
    // text is empty.
    if (!text)
        return std::nullopt;
    return text->text;
}

bool ScenarioDriver::isActive(std::string_view objectName) const {
    return m_engine.activeScene().find(objectName) != nullptr;
}

engine::GameObject* ScenarioDriver::findAnywhere(std::string_view objectName) const {
    return findIn(m_engine.activeScene().roots(), objectName);
}

int ScenarioDriver::prefInt(std::string_view key) const {
    return m_engine.get<engine::PreferenceStore>().getInt(key);
}

std::string ScenarioDriver::prefText(std::string_view key) const {
    return m_engine.get<engine::PreferenceStore>().getString(key);
}

StepResult ScenarioDriver::setPref(std::string_view key, std::string_view value) {
    std::ostringstream echo; // the shell command's confirmation line, not wanted here
    std::ostringstream refusal;
    if (sefer::setPref(m_engine.get<engine::PreferenceStore>(), std::string(key), std::string(value), echo,
                       refusal) == 0)
        return {};
    std::string why = refusal.str();
    // Leaves only the reason, as the other steps report it: "sefer: bad value\n" becomes "bad
    // value". The 7 is the length of the prefix.
    if (why.starts_with("sefer: "))
        why.erase(0, 7);
    while (!why.empty() && why.back() == '\n')
        why.pop_back();
    return {false, why};
}

} // namespace sefer::scenario
