#pragma once
// A few workers for many items: the one way the core spreads a pass over
// many files (frameworks, binaries) across threads. A thread per item made a
// build of thousands of frameworks start thousands of threads, each with its
// stack, and fail under an address-space limit; here the threads are as many
// as the process may use processors (or fewer), whatever the count of items.

#include "QuorvaneCore/Infrastructure/UsableCores.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace quorvane {

// How many workers a pass over count items takes: at most the items, the
// processors the process may use and cap; at least 1.
inline std::size_t workerCount(std::size_t count, std::size_t cap = SIZE_MAX)
{
    return std::max<std::size_t>(1, std::min({count, std::size_t{usableCores()}, cap}));
}

// Calls work(i) for every i below count. The items are taken in order by at
// most workers threads, the calling thread among them (fewer when no more
// threads can be started: the calling thread then does the rest); each
// thread calls its own copy of work. An exception
// from work stops the handing out of items, and the first one is thrown
// here once every worker has ended. Results belong in slots indexed by i, so
// that they do not depend on which worker finishes first.
template <typename Work>
void forEachOnWorkers(std::size_t count, std::size_t workers, const Work& work)
{
    if (count == 0) {
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto run = [&](Work own) {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                own(i);
            } catch (...) {
                const std::lock_guard guard(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
                next = count;
                return;
            }
        }
    };
    {
        std::vector<std::jthread> threads;
        const std::size_t wanted = std::min(workers, count);
        threads.reserve(wanted > 0 ? wanted - 1 : 0);
        for (std::size_t w = 1; w < wanted; ++w) {
            try {
                threads.emplace_back(run, work);
            } catch (const std::system_error&) {
                break;  // no more threads to be had: fewer workers
            }
        }
        run(work);  // the calling thread takes its share; the others are joined here
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace quorvane
