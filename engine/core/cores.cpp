/*
 * Counts the processors in the affinity mask on Linux, otherwise the hardware threads; at least 1,
 * since hardware_concurrency may return 0.
 */
#include "engine/core/cores.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <thread>

namespace engine {

int CoresToRunOn() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace engine
