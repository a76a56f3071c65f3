#include "support/Starvation.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <string>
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
    audioBefore = waitedForACore(audio);
    editorBefore = waitedForACore(editor);
    begun = Clock::now();
}

bool StarvationWatch::blockEnds() {
    const auto call = Clock::now() - begun;
    const auto waited =
        std::max(waitedForACore(audio) - audioBefore, waitedForACore(editor) - editorBefore);
    return waited * 2 >= call;
}

} // namespace Kivo::test
