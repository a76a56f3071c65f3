/*
 * Keeps one count of claims for each switch in a process-wide map, and calls a switch's function
 * only when its count rises from 0 or falls back to it. want() alone changes the counts; the
 * destructor and the move assignment release through it.
 */
#include "ui/parts/effects/DisplayShare.h"

#include <map>
#include <utility>

namespace {

/// Claims by switch; only the message thread touches it.
std::map<const void*, int>& claims() {
    static std::map<const void*, int> counts;
    return counts;
}

} // namespace

DisplayShare::DisplayShare(const void* switchKey, std::function<void(bool)> applyState)
    : key(switchKey), apply(std::move(applyState)) {}

// The claim moves along with its count unchanged. The source is left without a key, so its
// destructor releases nothing.
DisplayShare::DisplayShare(DisplayShare&& other) noexcept
    : key(std::exchange(other.key, nullptr)), apply(std::move(other.apply)),
      wanted(std::exchange(other.wanted, false)) {}

DisplayShare& DisplayShare::operator=(DisplayShare&& other) noexcept {
    if (this != &other) {
        // Releases this object's own claim while `key` still names its switch; after the overwrite
        // that count could no longer fall.
        want(false);
        key = std::exchange(other.key, nullptr);
        apply = std::move(other.apply);
        wanted = std::exchange(other.wanted, false);
    }
    return *this;
}

void DisplayShare::want(bool shouldWant) {
    if (key == nullptr || shouldWant == wanted)
        return;
    wanted = shouldWant;
    auto& count = claims()[key];
    // With two panels the count goes 1, 2, 1, 0: the first step switches on, the last one off, and
    // those between call nothing.
    count += wanted ? 1 : -1;
    if (wanted && count == 1)
        apply(true);
    else if (!wanted && count == 0) {
        apply(false);
        claims().erase(key);
    }
}

int DisplayShare::claimsOn(const void* switchKey) {
    // Uses find() because operator[] would add an entry for a switch that nobody claims.
    const auto found = claims().find(switchKey);
    return found == claims().end() ? 0 : found->second;
}
