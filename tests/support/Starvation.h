/// What a machine busy with other work takes from a test that plays in real time: the time for
/// which the scheduler kept a thread waiting for a core while it could have run. By it a test tells
/// a silence or a click that the machine caused, when its audio thread or the thread that held the
/// engine was kept off every core, from one that the product caused. Any thread.
#pragma once

#include <chrono>
#include <pthread.h>
#include <string>
#include <sys/types.h>

namespace Kivo::test {

/// The calling thread's id, as the system counts threads.
pid_t currentThread();

/// How long the thread has waited for a core since it began; zero where the system does not say.
std::chrono::nanoseconds waitedForACore(pid_t thread);

/// The thread that holds the lock, however it entered, as the system counts threads; 0 when none.
/// Read from the lock's own record without taking it, so it may be a moment old.
pid_t threadHolding(pthread_mutex_t* lock);

/// The name that the thread gave itself; empty once it has gone.
std::string threadName(pid_t thread);

/// Gives the calling thread the real-time priority that hosts give their audio threads, so that
/// other work on the machine cannot hold it off a core; false where the system does not allow it.
bool playInRealTime();

/// Watches an audio thread, which calls `blockBegins` and `blockEnds` around each block, and the
/// thread that edits the sound while it plays, which makes the watch. A block in which the audio
/// thread did not get the engine came out silent; it is the machine's doing when the scheduler
/// kept the editing thread, which held the engine, or the audio thread itself waiting for a core
/// for most of the block's call, while the audio thread sat out the holder. An editing thread that
/// held the engine while it ran, or while it waited for anything else, is the product's doing.
class StarvationWatch {
public:
    StarvationWatch() : editor(currentThread()) {}

    void blockBegins();
    /// Whether the block's call was starved so.
    bool blockEnds();

private:
    using Clock = std::chrono::steady_clock;

    const pid_t editor;
    pid_t audio = 0;
    Clock::time_point begun;
    std::chrono::nanoseconds audioBefore{0}, editorBefore{0};
};

} // namespace Kivo::test
