// The handling of each coach model, the trip's coach and the test drive's, driven through the player's
// inputs on a level dry floor one physics step at a time, as one table: stopping distance and mean fully
// developed deceleration from 50, 60 and 80 km/h (and the longest a braked wheel locked), the swept
// circle at full lock, the pull-away to 50 and to 80, the top speeds forward and in reverse, the roll and
// wheel lift in a lane change at 80 and a full-lock turn at 30.
// Run: build/release/bench/game/bus/bench_handling [model …]

#include "support/handling_rig.h"

#include "state/coach_models.h"

#include <chrono>
#include <cstdio>
#include <string_view>

namespace {

using sefer::test::HandlingRig;
using sefer::test::RigCoach;

void row(const sefer::CoachModel& model, RigCoach kind) {
    const auto started = std::chrono::steady_clock::now();
    float stop[3][3];
    const float speeds[3] = {50, 60, 80};
    for (int i = 0; i < 3; ++i) {
        HandlingRig rig(model, kind);
        const auto f = rig.stopFrom(speeds[i]);
        stop[i][0] = f.stopped ? f.distance : -f.distance;
        stop[i][1] = f.meanDecel;
        stop[i][2] = f.longestLock;
    }
    HandlingRig circleRig(model, kind);
    const auto circle = circleRig.fullLockCircle();
    HandlingRig pull(model, kind);
    const float to50 = pull.accelerateTo(50, 200);
    const float to80 = to50 + pull.accelerateTo(80, 200);
    HandlingRig top(model, kind);
    const float forward = top.topSpeed(false, 150);
    const float reverse = top.topSpeed(true, 40);
    HandlingRig lane(model, kind);
    const auto swerve = lane.laneChange(80);
    HandlingRig turn(model, kind);
    const auto lock30 = turn.fullLockTurn(30, 8);
    HandlingRig held(model, kind);
    const auto withThrottle = held.stopFrom(60, true);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("%-9s %-5s", std::string(model.name).c_str(), kind == RigCoach::Trip ? "trip" : "yard");
    for (const auto& s : stop)
        std::printf(" | %6.1f %4.2f %4.2f", s[0], s[1], s[2]);
    std::printf(" | %5.1f %5.1f | %5.1f %5.1f | %5.1f %5.1f | %4.1f %4d | %4.1f %4d | %6.1f | %4.0f s\n",
                circle.outer, circle.inner, to50, to80, forward, reverse, swerve.maxRoll, swerve.liftedSteps,
                lock30.maxRoll, lock30.liftedSteps, withThrottle.stopped ? withThrottle.distance : -1.0f,
                wall);
}

} // namespace

int main(int argc, char** argv) {
    std::printf("stop: metres (negative: still moving after 40 s), mean fully developed deceleration m/s², "
                "longest wheel lock s\n");
    std::printf("%-15s | %-16s | %-16s | %-16s | circle o/i  | 0-50 0-80   | top  rev    | lane80 roll/lift"
                " | lock30 | stop60+gas | wall\n",
                "model", "from 50", "from 60", "from 80");
    for (const sefer::CoachModel& model : sefer::coachModels()) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || std::string_view(argv[i]) == model.name;
        if (!wanted)
            continue;
        row(model, RigCoach::Trip);
        row(model, RigCoach::TestDrive);
    }
    return 0;
}
