#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#include "engine/core/cores.h"

namespace {

#ifdef __linux__
// Pinned to one core, as taskset pins a process, the count follows the pin
// and not the machine's.
TEST(CoresTest, PinnedToOneCoreThereIsOneToRunOn) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(engine::CoresToRunOn(), 1);
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(engine::CoresToRunOn(), CPU_COUNT(&all));
}
#endif

}  // namespace
