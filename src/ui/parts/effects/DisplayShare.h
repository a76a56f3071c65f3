/// One panel's claim on a display switch of the engine (a capture flag, a tap's mode): the switch
/// is on while any panel of the process claims it, and off once the last one lets go, so that a
/// closed editor costs the engine nothing. For the message thread.
#pragma once

#include "dsp/core/Relaxed.h"

#include <functional>

class DisplayShare {
public:
    DisplayShare() = default;
    /// A switch that is on while it holds `on`, and `off` otherwise.
    template <typename T>
    DisplayShare(Kivo::Relaxed<T>& flag, T on, T off)
        : DisplayShare(&flag, [&flag, on, off](bool wanted) { flag = wanted ? on : off; }) {}
    /// A switch of another kind, addressed by `key`, that `apply` turns on and off.
    DisplayShare(const void* key, std::function<void(bool)> apply);
    ~DisplayShare() { want(false); }

    DisplayShare(DisplayShare&& other) noexcept;
    DisplayShare& operator=(DisplayShare&& other) noexcept;

    void want(bool wanted);
    bool isSet() const { return key != nullptr; }

    /// How many panels claim the switch at `key`.
    static int claimsOn(const void* key);

private:
    const void* key = nullptr;
    std::function<void(bool)> apply;
    bool wanted = false;
};
