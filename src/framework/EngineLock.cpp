#include "framework/EngineLock.h"

namespace Kivo {
namespace {

/// How long the audio thread sleeps between tries while it waits for the lock.
constexpr auto patientPause = std::chrono::microseconds(20);
/// How often a long holder looks whether the output has faded.
constexpr auto fadePoll = std::chrono::milliseconds(1);

} // namespace

void EngineLock::enter() {
    region.enter();
    noteEntry();
}

void EngineLock::exit() {
    if (--depth == 0)
        owner.store({}, std::memory_order_relaxed);
    region.exit();
}

void EngineLock::enterLong(std::chrono::milliseconds fadeTime) {
    faded = false;
    ++longHolders;
    if (owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        waitForFade(fadeTime);
    enter();
}

void EngineLock::waitForFade(std::chrono::milliseconds fadeTime) const {
    // A fixed sleep would let the audio thread go silent mid-fade when its blocks are long: at
    // 512 frames only one or two of them fit in 20 ms, which ends the sound with a click. Blocks
    // of 4096 frames, or a starved audio thread, leave gaps longer than any fixed patience, so
    // the wait learns from the gaps it has seen.
    const auto start = Clock::now();
    const auto longest = std::max<Clock::duration>(longestFade, 2 * pace.stoppedAfter(fadeTime));
    while (!faded) {
        const auto now = Clock::now();
        const bool audioStopped = now - start >= fadeTime && pace.hasStopped(now, fadeTime);
        if (audioStopped || now - start >= longest)
            return;
        std::this_thread::sleep_for(fadePoll);
    }
}

void EngineLock::noteBlock(bool fadedOut) {
    if (fadedOut)
        faded = true;
}

void EngineLock::exitLong() {
    --longHolders;
    exit();
}

bool EngineLock::tryEnter() {
    if (!region.tryEnter())
        return false;
    noteEntry();
    return true;
}

bool EngineLock::tryEnterPatiently() {
    if (tryEnter())
        return true;

    const auto deadline = std::chrono::steady_clock::now() + audioPatience;
    while (!wantsSilence() && std::chrono::steady_clock::now() < deadline) {
        // A real sleep, since yielding would never let a holder of lower priority run on this core.
        std::this_thread::sleep_for(patientPause);
        if (tryEnter())
            return true;
    }
    return false;
}

void EngineLock::noteEntry() {
    ++depth;
    owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

} // namespace Kivo
