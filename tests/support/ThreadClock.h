/// The time that the calling thread, or the whole process, has spent on a core, as a clock: what a
/// cost test measures of work on its own thread or on a worker, since a machine busy with other
/// work lengthens the wall time of anything but hardly the work itself.
#pragma once

#include <chrono>
#include <ctime>

namespace Kivo::test {

template <clockid_t which>
struct ProcessorClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ProcessorClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept {
        timespec spent{};
        clock_gettime(which, &spent);
        return time_point(std::chrono::seconds(spent.tv_sec) +
                          std::chrono::nanoseconds(spent.tv_nsec));
    }
};

using ThreadClock = ProcessorClock<CLOCK_THREAD_CPUTIME_ID>;
/// For work that a worker does while the test waits for it.
using ProcessClock = ProcessorClock<CLOCK_PROCESS_CPUTIME_ID>;

} // namespace Kivo::test
