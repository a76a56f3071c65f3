// The watch that tells a silent block which the machine caused from one which the product caused,
// over a holder of the engine's lock that is neither the audio thread nor the thread that made the
// watch: it excuses a holder that the machine keeps off its core, and no other.

#include "support/Starvation.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sched.h>
#include <thread>
#include <utility>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;

/// A thread that holds the lock from its start, asleep, until told to let go: a holder that waits
/// for something else than a core.
class Holder {
public:
    explicit Holder(std::recursive_mutex& lock)
        : thread([this, &lock] {
              const std::scoped_lock held(lock);
              std::unique_lock waiting(wake);
              id = currentThread();
              woken.wait(waiting, [this] { return letGo; });
          }) {
        while (id == 0)
            std::this_thread::yield();
    }
    ~Holder() {
        {
            const std::scoped_lock told(wake);
            letGo = true;
        }
        woken.notify_one();
        thread.join();
    }

private:
    std::atomic<pid_t> id = 0;
    bool letGo = false;
    std::mutex wake;
    std::condition_variable woken;
    std::thread thread;
};

/// Runs the audio side on a thread of its own at the real-time priority of an audio thread, as a
/// player does, so that the machine's other work does not starve it; false where the system does
/// not allow that priority.
template <typename Play>
bool playOnAnAudioThread(Play play) {
    bool allowed = false;
    std::thread([&] {
        allowed = playInRealTime();
        if (allowed)
            play();
    }).join();
    return allowed;
}

/// Keeps the calling thread on one processor.
void stayOn(int processor) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    sched_setaffinity(0, sizeof set, &set);
}

/// Two processors that this process may run on, where it may run on two.
std::optional<std::pair<int, int>> twoProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return std::nullopt;
    std::optional<int> first;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &allowed)) {
            if (first)
                return std::pair{*first, processor};
            first = processor;
        }
    return std::nullopt;
}

/// Blocks of a call's length that the watch judges starved, of `calls`, or -1 where the audio
/// thread cannot play in real time.
int starvedCalls(StarvationWatch& watch, int calls) {
    int starved = 0;
    const bool played = playOnAnAudioThread([&] {
        for (int call = 0; call < calls; ++call) {
            watch.blockBegins();
            std::this_thread::sleep_for(2ms); // a call that sits out the holder
            starved += watch.blockEnds() ? 1 : 0;
        }
    });
    return played ? starved : -1;
}

TEST(StarvationWatch, ExcusesNoHolderThatWaitsForSomethingElse) {
    constexpr int calls = 10;
    std::recursive_mutex engine;
    StarvationWatch watch(engine);
    const Holder asleep(engine);
    const int starved = starvedCalls(watch, calls);
    if (starved < 0)
        GTEST_SKIP() << "the system allows no real-time priority";
    EXPECT_EQ(starved, 0);
}

TEST(StarvationWatch, ExcusesAHolderThatTheMachineKeepsOffItsCore) {
    // The holder works with the engine on a processor of its own, until a thread of real-time
    // priority takes that processor for the rest of the call: it is ready to run throughout and
    // waits for its core, as on a machine busy with other work.
    const auto processors = twoProcessors();
    if (!processors)
        GTEST_SKIP() << "the test runs on one processor";
    const auto [holderCore, audioCore] = *processors;
    constexpr auto keptOff = 40ms; // of the call, after its start
    std::recursive_mutex engine;
    StarvationWatch watch(engine);
    std::atomic<bool> holding = false, taken = false, done = false;
    std::atomic<int> takerAllowed = -1;
    std::jthread holder([&] {
        stayOn(holderCore);
        const std::scoped_lock held(engine);
        holding = true;
        while (!done) {
        }
    });
    std::jthread taker([&] {
        stayOn(holderCore);
        takerAllowed = playInRealTime() ? 1 : 0;
        while (!taken && !done)
            std::this_thread::sleep_for(100us);
        while (!done) {
        }
    });
    while (!holding || takerAllowed < 0)
        std::this_thread::yield();
    bool starved = false;
    const auto call = [&] {
        stayOn(audioCore);
        watch.blockBegins();
        taken = true;
        std::this_thread::sleep_for(keptOff);
        starved = watch.blockEnds();
        done = true; // from here, where no spinning thread can hold it off
    };
    const bool played = takerAllowed == 1 && playOnAnAudioThread(call);
    done = true;
    if (!played)
        GTEST_SKIP() << "the system allows no real-time priority";
    EXPECT_TRUE(starved);
}

TEST(StarvationWatch, ExcusesNoHolderThatRunsAtEitherEndButSleepsBetween) {
    // Ready to run as the call begins and again as it ends, it runs for little of it: not because
    // the machine kept it from a core, but because it slept with the engine.
    constexpr auto asleep = 50ms;
    enum Stage { spinning = 1, letGo, awake, done };
    std::recursive_mutex engine;
    StarvationWatch watch(engine);
    std::atomic<int> stage = 0;
    const auto waitFor = [&stage](Stage awaited) {
        while (stage < awaited)
            std::this_thread::sleep_for(1ms);
    };
    std::jthread holder([&] {
        const std::scoped_lock held(engine);
        stage = spinning;
        while (stage < letGo) {
        }
        std::this_thread::sleep_for(asleep);
        int asleepUntilNow = letGo; // and not done, where the audio thread could not play
        stage.compare_exchange_strong(asleepUntilNow, awake);
        while (stage < done) {
        }
    });
    bool starved = true;
    const bool played = playOnAnAudioThread([&] {
        waitFor(spinning);
        watch.blockBegins();
        stage = letGo;
        waitFor(awake);
        starved = watch.blockEnds();
    });
    stage = done;
    if (!played)
        GTEST_SKIP() << "the system allows no real-time priority";
    EXPECT_FALSE(starved);
}

TEST(StarvationWatch, AFreeLockOrOneTheAudioThreadHoldsBlamesNoHolder) {
    // A call in which the busy machine kept the audio thread itself from a core for most of it is
    // the machine's doing whoever holds the engine, and says nothing of a holder: it is made again.
    constexpr int mostCalls = 50;
    std::recursive_mutex engine;
    StarvationWatch watch(engine);
    std::array<bool, 2> starved{true, true};
    const bool played = playOnAnAudioThread([&] {
        const pid_t audio = currentThread();
        for (bool& call : starved) {
            // The second time the audio thread holds the engine itself.
            const std::unique_lock held = &call == &starved.back()
                                              ? std::unique_lock(engine)
                                              : std::unique_lock<std::recursive_mutex>();
            for (int tries = 0; tries < mostCalls; ++tries) {
                const auto waitedBefore = waitedForACore(audio);
                const auto begun = std::chrono::steady_clock::now();
                watch.blockBegins();
                std::this_thread::sleep_for(1ms);
                call = watch.blockEnds();
                const auto took = std::chrono::steady_clock::now() - begun;
                if ((waitedForACore(audio) - waitedBefore) * 2 < took)
                    break;
            }
        }
    });
    if (!played)
        GTEST_SKIP() << "the system allows no real-time priority";
    EXPECT_FALSE(starved.front()) << "free";
    EXPECT_FALSE(starved.back()) << "held by the audio thread";
}

} // namespace
} // namespace Kivo::test
