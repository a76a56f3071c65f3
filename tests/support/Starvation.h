/// What a machine busy with other work takes from a test that plays in real time: the time for
/// which the scheduler kept a thread waiting for a core while it could have run. By it a test tells
/// a silence or a click that the machine caused, when its audio thread or the thread that held the
/// engine was kept off every core, from one that the product caused. Any thread.
#pragma once

#include <chrono>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/types.h>

namespace Kivo::test {

/// The calling thread's id, as the system counts threads.
pid_t currentThread();

/// How long the thread has waited for a core since it began; zero where the system does not say.
std::chrono::nanoseconds waitedForACore(pid_t thread);

/// How long the thread has run on a core since it began, up to this moment; zero once it has
/// gone.
std::chrono::nanoseconds ranOnACore(pid_t thread);

/// Whether the thread is running or ready to run, rather than asleep or waiting for anything but
/// a core.
bool isRunnable(pid_t thread);

/// How many times the thread has gone to sleep, for a lock, an event, a file or a timer, rather
/// than been taken off its core by the scheduler; -1 once it has gone.
long long timesSlept(pid_t thread);

/// The thread that holds the lock, however it entered, as the system counts threads; 0 when none.
/// Read from the lock's own record without taking it, so it may be a moment old.
pid_t threadHolding(pthread_mutex_t* lock);

/// The name that the thread gave itself; empty once it has gone.
std::string threadName(pid_t thread);

/// Gives the calling thread the real-time priority that hosts give their audio threads, so that
/// other work on the machine cannot hold it off a core; false where the system does not allow it.
bool playInRealTime();

/// Watches an audio thread, which calls `blockBegins` and `blockEnds` around each block, and
/// whichever thread holds the engine's lock as the block begins: the message thread, a loader, a
/// worker of the editor or of a tool alike. A block in which the audio thread did not get the
/// engine came out silent. It is the machine's doing when the scheduler kept the audio thread
/// waiting for a core for most of the block's call, or kept the holder, ready to run as the call
/// began, from one for most of it. A holder that kept the engine while it ran, or while it slept
/// or waited for anything else, is the product's doing, whichever thread it is.
///
/// The system adds a wait for a core to the thread's count only once the thread is on a core
/// again, so a holder that waits throughout the call shows none of it; what the holder ran is
/// counted to the moment, and tells such a wait when the holder has not slept since the call
/// began.
class StarvationWatch {
public:
    explicit StarvationWatch(std::recursive_mutex& engineLock) : lock(engineLock.native_handle()) {}

    void blockBegins();
    /// Whether the block's call was starved so.
    bool blockEnds();

private:
    using Clock = std::chrono::steady_clock;

    pthread_mutex_t* const lock;
    pid_t audio = 0, holder = 0;
    bool holderReady = false;
    Clock::time_point begun;
    std::chrono::nanoseconds audioBefore{0}, holderRanBefore{0}, holderWaitedBefore{0};
    long long holderSleptBefore = -1;
};

} // namespace Kivo::test
