#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include <algorithm>

namespace engine {

namespace {
// Simulated time adds up float frame times; a microsecond absorbs their rounding.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Behaviour::~Behaviour() {
    if (attached())
        scene().unregisterBehaviour(*this);
}

void Behaviour::scheduleWith(bool anything) {
    if (anything && !m_scheduled && attached())
        scene().schedule(*this);
}

void Behaviour::invoke(std::string name, std::function<void()> fn, float delay) {
    invokeRepeating(std::move(name), std::move(fn), delay, 0);
}

void Behaviour::invokeRepeating(std::string name, std::function<void()> fn, float delay, float rate) {
    if (!fn || !attached() || destroyRequested())
        return;
    const double now = engine().time().time();
    m_invokes.push_back({std::move(name), std::move(fn), now + std::max(0.0f, delay), std::max(0.0f, rate),
                         m_nextInvokeId++});
    scheduleWith(true);
}

void Behaviour::cancelInvoke(std::string_view name) {
    std::erase_if(m_invokes, [&](const DelayedCall& c) { return c.name == name; });
}

void Behaviour::cancelInvoke() {
    m_invokes.clear();
}

bool Behaviour::isInvoking(std::string_view name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [&](const DelayedCall& c) { return c.name == name; });
}

void Behaviour::runDueInvokes() {
    const double now = engine().time().time();
    // Most frames nothing is due: look before building the list.
    if (std::none_of(m_invokes.begin(), m_invokes.end(),
                     [&](const DelayedCall& c) { return c.due <= now + kTimeEpsilon; }))
        return;
    std::vector<unsigned> due;
    for (const auto& c : m_invokes)
        if (c.due <= now + kTimeEpsilon)
            due.push_back(c.id);
    // A call may cancel or add others, so each is looked up again before it runs.
    for (unsigned id : due) {
        auto it = std::find_if(m_invokes.begin(), m_invokes.end(),
                               [&](const DelayedCall& c) { return c.id == id; });
        if (it == m_invokes.end())
            continue;
        std::function<void()> fn = it->fn;
        if (it->rate > 0)
            it->due += it->rate;
        else
            m_invokes.erase(it);
        fn();
    }
}

bool Behaviour::isRunning(unsigned id) const {
    return std::find(m_running.begin(), m_running.end(), id) != m_running.end();
}

bool Behaviour::step(Routine& routine, RoutineId id) {
    m_running.push_back(id.value);
    routine.resume();
    m_running.pop_back();
    const auto stopped = std::find(m_stoppedWhileRunning.begin(), m_stoppedWhileRunning.end(), id.value);
    if (stopped != m_stoppedWhileRunning.end()) {
        m_stoppedWhileRunning.erase(stopped);
        return false;
    }
    return !routine.done();
}

RoutineId Behaviour::startRoutine(Routine routine) {
    if (!routine.valid() || !attached() || destroyRequested())
        return {};
    const RoutineId id{m_nextRoutineId++};
    RunningRoutine running{id, std::move(routine)};
    // Runs at once up to its first wait, as the caller expects its first lines to have happened.
    if (!step(running.routine, id))
        return id;
    armWait(running);
    m_routines.push_back(std::move(running));
    scheduleWith(true);
    return id;
}

void Behaviour::stopRoutine(RoutineId id) {
    if (isRunning(id.value)) {
        m_stoppedWhileRunning.push_back(id.value);
        return;
    }
    std::erase_if(m_routines, [&](const RunningRoutine& r) { return r.id == id; });
}

void Behaviour::stopAllRoutines() {
    for (unsigned id : m_running)
        m_stoppedWhileRunning.push_back(id);
    std::erase_if(m_routines, [&](const RunningRoutine& r) { return !isRunning(r.id.value); });
}

void Behaviour::armWait(RunningRoutine& r) {
    const Time& time = engine().time();
    r.suspendedFrame = time.frameCount();
    if (const auto* s = std::get_if<Routine::WaitSeconds>(&r.routine.wait()))
        r.resumeAt = time.time() + double(s->seconds);
}

bool Behaviour::readyToResume(const RunningRoutine& r) const {
    const Time& time = engine().time();
    // Never twice in one frame: a routine that waits for "next frame" always sees a new frame.
    if (time.frameCount() <= r.suspendedFrame)
        return false;
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, Routine::WaitNextFrame>)
                return true;
            else if constexpr (std::is_same_v<W, Routine::WaitSeconds>)
                return time.time() + kTimeEpsilon >= r.resumeAt;
            else if constexpr (std::is_same_v<W, Routine::WaitOperation>)
                return !w.operation || w.operation->isDone();
            else
                return !w.condition || w.condition();
        },
        r.routine.wait());
}

void Behaviour::resumeRoutines() {
    if (m_routines.empty())
        return;
    // The list may change while routines run; walk a copy of the ids, kept between frames to spare the
    // allocation.
    std::vector<RoutineId>& ids = m_resumeOrder;
    ids.clear();
    for (const auto& r : m_routines)
        ids.push_back(r.id);
    // Routines are listed in the order they started, which is the order of their ids, so one is found by
    // halving. One that ends leaves an empty entry, dropped in one sweep after the walk: a frame in which
    // thousands of downloads resume and end stays linear.
    auto findRoutine = [&](RoutineId id) {
        const auto it =
            std::lower_bound(m_routines.begin(), m_routines.end(), id.value,
                             [](const RunningRoutine& r, unsigned value) { return r.id.value < value; });
        return it != m_routines.end() && it->id == id ? it : m_routines.end();
    };
    bool ended = false;
    for (RoutineId id : ids) {
        auto it = findRoutine(id);
        if (it == m_routines.end() || !it->routine.valid() || !readyToResume(*it))
            continue;
        // The routine object moves if the list grows meanwhile; its coroutine frame does not.
        Routine routine = std::move(it->routine);
        const bool goesOn = step(routine, id);
        it = findRoutine(id);
        if (it == m_routines.end())
            continue;
        if (goesOn) {
            it->routine = std::move(routine);
            armWait(*it);
        } else {
            ended = true;
        }
    }
    if (ended)
        std::erase_if(m_routines, [](const RunningRoutine& r) { return !r.routine.valid(); });
}

} // namespace engine
