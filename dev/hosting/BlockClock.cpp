#include "BlockClock.h"

#include <cerrno>
#include <cmath>

#include <time.h>

namespace Kivo::hosting {
namespace {

constexpr int64_t nsPerSecond = 1'000'000'000;

int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * nsPerSecond + now.tv_nsec;
}

} // namespace

BlockClock::BlockClock(double sampleRate, int blockSize)
    : startNs(monotonicNs()), blockNs(double(nsPerSecond) * blockSize / sampleRate) {}

void BlockClock::waitForNextBlock() {
    ++passed;
    // Reckoned from the first block rather than summed, so that no rounding adds up.
    const int64_t due = startNs + std::llround(double(passed) * blockNs);
    const timespec deadline{.tv_sec = time_t(due / nsPerSecond),
                            .tv_nsec = long(due % nsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

} // namespace Kivo::hosting
