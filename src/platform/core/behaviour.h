#pragma once
// A component with per-frame steps: start before its first update, update every frame, fixed update every
// 0.02 s physics step, late update after the frame's routines; trigger and contact events from physics.
// Its delayed calls and routines belong to it: they stop when it is destroyed or its object deactivated
// (routines) and never run after its destruction.

#include "platform/core/component.h"
#include "platform/core/routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;
    const char* typeName() const override { return "Behaviour"; }

    /// Calls `fn` once after `delay` simulated seconds, under the given operation name.
    void invoke(std::string name, std::function<void()> fn, float delay);
    /// Calls `fn` after `delay`, then every `rate` seconds until cancelled.
    void invokeRepeating(std::string name, std::function<void()> fn, float delay, float rate);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const { return !m_invokes.empty(); }

    /// Runs the routine at once up to its first wait, then from the frame loop.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    std::size_t routineCount() const { return m_routines.size(); }

    bool started() const { return m_started; }
    /// Whether its frame steps, delayed calls and routines go on while the game is paused: yes for the
    /// user interface that works the pause, no for everything else, so that a paused scene stands still.
    virtual bool runsWhilePaused() const { return false; }

    // Physics events; the other collider is valid for the duration of the call.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

protected:
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}

private:
    friend class Scene;

    struct DelayedCall {
        std::string name;
        std::function<void()> fn;
        double due;
        float rate; ///< 0 for a call made once
        unsigned id;
    };
    struct RunningRoutine {
        RoutineId id;
        Routine routine;
        double resumeAt = 0;
        std::uint64_t suspendedFrame = 0;
    };

    void scheduleWith(bool anything);
    /// Settles the wait the routine has just suspended on (seconds become an absolute time).
    void armWait(RunningRoutine& r);
    bool readyToResume(const RunningRoutine& r) const;
    void runDueInvokes();
    void resumeRoutines();
    /// Resumes one routine; false when it finished or was stopped meanwhile.
    bool step(Routine& routine, RoutineId id);
    bool isRunning(unsigned id) const;

    std::vector<DelayedCall> m_invokes;
    std::vector<RunningRoutine> m_routines;
    unsigned m_nextRoutineId = 1;
    unsigned m_nextInvokeId = 1;
    /// Routines executing right now (one starting another nests): they cannot be freed under themselves,
    /// so stopping one of them only marks it, and it is dropped when it suspends.
    std::vector<unsigned> m_running;
    std::vector<unsigned> m_stoppedWhileRunning;
    std::vector<RoutineId> m_resumeOrder; ///< scratch list of resumeRoutines()
    bool m_started = false;
    bool m_scheduled = false; ///< listed in the scene's set of behaviours with pending work
    int m_slot = -1;          ///< index in the scene's behaviour list
};

} // namespace engine
