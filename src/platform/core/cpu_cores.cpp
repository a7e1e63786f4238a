/*
 * Counts the CPUs in the calling thread's affinity mask, with a fallback that also covers
 * hardware_concurrency() returning 0.
 */
#include "platform/core/cpu_cores.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace engine {

unsigned usableCores() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0)
        return unsigned(std::max(CPU_COUNT(&mask), 1));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace engine
