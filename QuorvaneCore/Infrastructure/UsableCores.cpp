/*
 * Counts the processors in the affinity mask once and keeps the number; if the mask cannot be
 * read, the standard library's count serves, raised to 1 when it is 0.
 */
#include "QuorvaneCore/Infrastructure/UsableCores.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace quorvane {

unsigned usableCores()
{
    static const unsigned cores = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (::sched_getaffinity(0, sizeof(set), &set) == 0) {
            if (const int count = CPU_COUNT(&set); count > 0) {
                return static_cast<unsigned>(count);
            }
        }
        return std::max(1U, std::thread::hardware_concurrency());
    }();
    return cores;
}

}  // namespace quorvane
