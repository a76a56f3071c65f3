#include "support/Starvation.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <time.h>
#include <unistd.h>

namespace Kivo::test {

pid_t currentThread() {
    return gettid();
}

std::chrono::nanoseconds waitedForACore(pid_t thread) {
    // Time on a core, time waiting for one, and the count of turns, in nanoseconds.
    std::ifstream stats("/proc/self/task/" + std::to_string(thread) + "/schedstat");
    long long running = 0, waiting = 0;
    if (!(stats >> running >> waiting))
        return {};
    return std::chrono::nanoseconds(waiting);
}

std::chrono::nanoseconds ranOnACore(pid_t thread) {
    // The clock of a thread's time on a core, which the system brings up to date as it is read,
    // where the count in schedstat lags a running thread by up to a tick: the thread's id, made
    // into a clock as the system numbers per-thread clocks of scheduled time.
    constexpr clockid_t perThread = 4, scheduledTime = 2;
    const auto clock = clockid_t((~unsigned(thread)) << 3) | perThread | scheduledTime;
    timespec ran{};
    if (clock_gettime(clock, &ran) != 0)
        return {};
    return std::chrono::seconds(ran.tv_sec) + std::chrono::nanoseconds(ran.tv_nsec);
}

bool isRunnable(pid_t thread) {
    // The state follows the name, which is in brackets and may hold spaces.
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto named = line.rfind(')');
    return named != std::string::npos && named + 2 < line.size() && line[named + 2] == 'R';
}

long long timesSlept(pid_t thread) {
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    const std::string field = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stoll(line.substr(field.size()));
    return -1;
}

pid_t threadHolding(pthread_mutex_t* lock) {
    // The C library keeps the holder's id in the lock for its own checks, and clears it as the
    // last entry leaves.
    return std::atomic_ref(lock->__data.__owner).load(std::memory_order_relaxed);
}

std::string threadName(pid_t thread) {
    std::ifstream comm("/proc/self/task/" + std::to_string(thread) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

bool playInRealTime() {
    // Below the system's own real-time threads, as audio servers and hosts set theirs.
    constexpr int audioPriority = 10;
    const sched_param parameter{.sched_priority = audioPriority};
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter) == 0;
}

void StarvationWatch::blockBegins() {
    if (audio == 0)
        audio = currentThread();
    // The audio thread tries the lock first thing in its call, so the thread that it may sit out
    // is the one that holds it now.
    holder = threadHolding(lock);
    if (holder == audio)
        holder = 0;
    holderReady = holder != 0 && isRunnable(holder);
    holderRanBefore = holderReady ? ranOnACore(holder) : std::chrono::nanoseconds{};
    holderWaitedBefore = holderReady ? waitedForACore(holder) : std::chrono::nanoseconds{};
    holderSleptBefore = holderReady ? timesSlept(holder) : -1;
    audioBefore = waitedForACore(audio);
    begun = Clock::now();
}

bool StarvationWatch::blockEnds() {
    const auto call = Clock::now() - begun;
    if ((waitedForACore(audio) - audioBefore) * 2 >= call)
        return true;
    if (!holderReady)
        return false;
    // A holder that got a core back before the end has its wait counted; one that still waits
    // shows it only as the time it did not run, which is a wait for a core only if it never went to
    // sleep in between: one that slept with the engine and is ready again at the end did not run
    // either. One that has gone reads as never having waited.
    if ((waitedForACore(holder) - holderWaitedBefore) * 2 >= call)
        return true;
    return threadHolding(lock) == holder && isRunnable(holder) &&
           timesSlept(holder) == holderSleptBefore && holderSleptBefore >= 0 &&
           (ranOnACore(holder) - holderRanBefore) * 2 < call;
}

} // namespace Kivo::test
