/*
 * Polls the keyboard and gamepad for a coach's screen and raises the events of its on-screen
 * buttons, and writes the help text that names those keys. One constant table joins each operation
 * to a desktop key, a pad button and a Turkish label. coachKeyBindings() walks it to build the
 * list that CoachKeys::update() checks, while keysHelp() and padButtonsHelp() walk it to build
 * text, so changing a row alters both. controlOf() and present() link the table's operations to
 * the fields a screen has filled in.
 */
#include "content/coach_keys.h"

#include "platform/ads/ad_provider.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

#include <algorithm>

namespace sefer::content {

// Goes through the whole list without stopping at a match, so two bindings on one key both fire.
// Assistance and Back share PadBack in the table: a screen that filled in both would run both on
// one press.
void CoachKeys::update() {
    const auto* input = engine().find<engine::Input>();
    // The advert over the whole screen has the keys while it plays: Enter must not end the trip under it.
    if (!input || engine::advertShowing(engine()))
        return;
    // A binding with an action never reaches the control checks below, so it works without a
    // button and ignores pedal and onlyShown.
    for (const Binding& b : bindings) {
        if (b.action) {
            if (input->getKeyDown(b.key))
                b.action();
            continue;
        }
        if (!b.control)
            continue;
        // Controls hidden for a while (the driving panel during boarding, the on-screen controls of a
        // desktop player) still answer their keys; the result's controls only once the result is on screen.
        if (b.onlyShown && !b.control->acceptsPointer())
            continue;
        // A pedal needs both edges: onPress on the key's down and onRelease on its up, with
        // nothing sent in between. Other controls get a single onClick on the down, so holding the
        // key does not repeat it.
        if (b.pedal) {
            if (input->getKeyDown(b.key))
                b.control->onPress.invoke();
            if (input->getKeyUp(b.key))
                b.control->onRelease.invoke();
        } else if (input->getKeyDown(b.key)) {
            b.control->onClick.invoke();
        }
    }
}

namespace {

// One operation's keys and label. The order of the rows is the order of the help lines and of
// operationsOf().
struct KeyRow {
    CoachControl control;
    engine::Key key;
    /// A gamepad's: the left stick steers and the triggers drive (the axes); its buttons do the rest.
    /// Key::Count where the pad has none.
    engine::Key pad;
    const char* action; ///< what the help lines say it does
};

// clang-format off
constexpr KeyRow kKeyTable[] = {
    {CoachControl::Engine,        engine::Key::E,      engine::Key::PadX,             "motor"},
    {CoachControl::FrontDoor,     engine::Key::F,      engine::Key::PadA,             "ön kapı"},
    {CoachControl::MiddleDoor,    engine::Key::Alpha2, engine::Key::PadLeftShoulder,  "orta kapı"},
    {CoachControl::DriverDoor,    engine::Key::Alpha3, engine::Key::PadRightShoulder, "şoför kapısı"},
    {CoachControl::GearDirection, engine::Key::R,      engine::Key::PadLeft,          "vites yönü"},
    {CoachControl::Camera,        engine::Key::C,      engine::Key::PadY,             "kamera"},
    {CoachControl::Lights,        engine::Key::L,      engine::Key::Count,            "farlar"},
    {CoachControl::Refreshment,   engine::Key::I,      engine::Key::PadUp,            "ikram"},
    {CoachControl::Media,         engine::Key::M,      engine::Key::PadDown,          "multimedya"},
    {CoachControl::Assistance,    engine::Key::Y,      engine::Key::PadBack,          "yol yardım"},
    {CoachControl::Brake,         engine::Key::Space,  engine::Key::PadB,             "fren"},
    {CoachControl::CarryOn,       engine::Key::Enter,  engine::Key::PadRight,         "devam"},
    // The test drive has no road assistance: Back is its way back.
    {CoachControl::Back,          engine::Key::G,      engine::Key::PadBack,          "garaja dön"},
};
// clang-format on

engine::ui::Button* controlOf(const CoachControls& c, CoachControl which) {
    // There is a case for each enumerator and no default, so a compiler that warns about unhandled
    // enumerators points here when an operation is added.
    switch (which) {
    case CoachControl::Engine:
        return c.engine;
    case CoachControl::FrontDoor:
        return c.frontDoor;
    case CoachControl::MiddleDoor:
        return c.middleDoor;
    case CoachControl::DriverDoor:
        return c.driverDoor;
    case CoachControl::GearDirection:
        return c.gearDirection;
    case CoachControl::Camera:
        return c.camera;
    case CoachControl::Brake:
        return c.brake;
    case CoachControl::Refreshment:
        return c.refreshment;
    case CoachControl::Media:
        return c.media;
    case CoachControl::Assistance:
        return c.assistance;
    case CoachControl::CarryOn:
        return c.carryOn;
    case CoachControl::Back:
        return c.back;
    // The lights are a function, not a button, so callers have to deal with them before they read
    // nullptr as "not on this screen".
    case CoachControl::Lights:
        break;
    }
    return nullptr;
}

// For the lights, tests whether the std::function holds a target; for the rest, whether the button
// pointer is set.
bool present(const CoachControls& c, CoachControl which) {
    return which == CoachControl::Lights ? bool(c.lights) : controlOf(c, which) != nullptr;
}

} // namespace

// Gives Key::Count for an operation without a row, which keyCaption() would show as "?".
engine::Key coachKey(CoachControl control) {
    for (const KeyRow& row : kKeyTable)
        if (row.control == control)
            return row.key;
    return engine::Key::Count;
}

// Returns string literals, so the caller has nothing to free. A caption alone does not identify a
// key: Key::A and Key::PadA both give "A".
const char* keyCaption(engine::Key key) {
    using engine::Key;
    static constexpr const char* kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                               "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                               "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Relies on the enum listing A to Z, and below it Alpha0 to Alpha9, without gaps. Key::E lies
    // 4 past Key::A and so picks kLetters[4], "E".
    if (key >= Key::A && key <= Key::Z)
        return kLetters[int(key) - int(Key::A)];
    if (key >= Key::Alpha0 && key <= Key::Alpha9)
        return kDigits[int(key) - int(Key::Alpha0)];
    switch (key) {
    case Key::Space:
        return "Boşluk";
    case Key::Enter:
        return "Enter";
    case Key::Escape:
        return "Esc";
    case Key::PadA:
        return "A";
    case Key::PadB:
        return "B";
    case Key::PadX:
        return "X";
    case Key::PadY:
        return "Y";
    case Key::PadBack:
        return "Back";
    case Key::PadStart:
        return "Start";
    case Key::PadLeftShoulder:
        return "LB";
    case Key::PadRightShoulder:
        return "RB";
    case Key::PadUp:
        return "D-pad yukarı";
    case Key::PadDown:
        return "D-pad aşağı";
    case Key::PadLeft:
        return "D-pad sol";
    case Key::PadRight:
        return "D-pad sağ";
    default:
        return "?";
    }
}

// Makes up to two bindings per control, the desktop key first. With only the brake given, the
// result is Space and PadB, both marked as pedals and both on the same button.
std::vector<CoachKeys::Binding> coachKeyBindings(const CoachControls& c) {
    std::vector<CoachKeys::Binding> bindings;
    for (const KeyRow& row : kKeyTable) {
        if (row.control == CoachControl::Lights) {
            // Only the desktop key is bound here. A pad button added to the lights' row would show
            // up in the pad's help line but would also need a binding of its own.
            if (c.lights)
                bindings.push_back({.key = row.key, .action = c.lights});
            continue;
        }
        engine::ui::Button* control = controlOf(c, row.control);
        if (!control)
            continue;
        const bool pedal = row.control == CoachControl::Brake;
        const bool onlyShown = row.control == CoachControl::CarryOn;
        for (const engine::Key key : {row.key, row.pad})
            if (key != engine::Key::Count)
                bindings.push_back({key, engine::Ref<engine::ui::Button>(control), pedal, onlyShown, {}});
    }
    return bindings;
}

std::vector<CoachControl> operationsOf(const CoachControls& c) {
    std::vector<CoachControl> operations;
    for (const KeyRow& row : kKeyTable)
        if (present(c, row.control))
            operations.push_back(row.control);
    return operations;
}

namespace {

// Steering and drive are the input axes, not rows of the table: their keys are the axes' own.
std::string helpLine(std::string line, std::span<const CoachControl> operations, bool pad) {
    // Walks the table and not `operations`, so the caller's order and duplicates make no
    // difference: {Camera, Engine} on the desktop adds " · E: motor · C: kamera".
    for (const KeyRow& row : kKeyTable) {
        const engine::Key key = pad ? row.pad : row.key;
        if (key == engine::Key::Count ||
            std::find(operations.begin(), operations.end(), row.control) == operations.end())
            continue;
        // The std::string starts the chain because two plain character pointers cannot be added.
        line += std::string(" · ") + keyCaption(key) + ": " + row.action;
    }
    return line;
}

} // namespace

std::string keysHelp(std::span<const CoachControl> operations) {
    return helpLine("W/S ya da oklar: gaz ve geri · A/D: direksiyon", operations, false);
}

// The lights never appear in this line, even when asked for, since their row has no pad button.
std::string padButtonsHelp(std::span<const CoachControl> operations) {
    return helpLine("Sol çubuk: direksiyon · RT/LT: gaz ve geri", operations, true);
}

} // namespace sefer::content
