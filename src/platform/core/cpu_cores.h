#pragma once
// How many cores this process may run on: the size of its affinity mask (taskset, cgroup cpusets), not
// the machine's count, so that worker pools are never larger than what can run at once. Any thread.

namespace engine {

/// At least 1. Falls back to std::thread::hardware_concurrency() where the mask cannot be read.
unsigned usableCores();

} // namespace engine
