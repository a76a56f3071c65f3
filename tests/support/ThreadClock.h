/// The time that the calling thread has spent on a core, as a clock: what a cost test measures of
/// work on its own thread, since a machine busy with other work lengthens the wall time of anything
/// but hardly the work itself.
#pragma once

#include <chrono>
#include <ctime>

namespace Kivo::test {

struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return time_point(std::chrono::seconds(spent.tv_sec) +
                          std::chrono::nanoseconds(spent.tv_nsec));
    }
};

} // namespace Kivo::test
