// Worker pools size themselves by the cores the process may run on, which taskset or a container can
// make fewer than the machine has.

#include "platform/core/cpu_cores.h"

#include <gtest/gtest.h>

#include <thread>

#include <sched.h>

namespace engine {
namespace {

TEST(UsableCores, FollowTheAffinityMaskNotTheMachine) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(usableCores(), unsigned(CPU_COUNT(&original)));

    // Run a thread on the first core of the mask only: it must see one core.
    int first = 0;
    while (!CPU_ISSET(first, &original))
        ++first;
    unsigned seen = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            seen = usableCores();
    }).join();
    EXPECT_EQ(seen, 1u);
}

} // namespace
} // namespace engine
