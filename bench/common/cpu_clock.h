#pragma once
// CPU time of a frame measured two ways, for the benchmarks that draw with GL: our own thread (the engine
// step and the GL submission) and the whole process, the software rasteriser's threads included. Unlike
// frames per second, neither depends much on how busy the rest of the machine is.

#include <ctime>

#include <sys/resource.h>

namespace sefer::bench {

inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// User and system time of every thread of the process so far.
inline double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace sefer::bench
