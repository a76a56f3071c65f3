#include "framework/EngineLock.h"

namespace Kivo {
namespace {

/// How long the audio thread sleeps between tries while it waits for the lock.
constexpr auto patientPause = std::chrono::microseconds(20);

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
    ++longHolders;
    if (owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        std::this_thread::sleep_for(fadeTime);
    enter();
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
