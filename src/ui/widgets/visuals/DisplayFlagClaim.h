/// A display's claim on a flag that asks the audio thread for display data, such as a group's
/// chain meters: the flag is on exactly while at least one claim holds it, so that one display
/// letting go never blanks another that still shows. For the message thread.
#pragma once

#include "dsp/core/Relaxed.h"

namespace Kivo {

class DisplayFlagClaim {
public:
    DisplayFlagClaim() = default;
    explicit DisplayFlagClaim(Relaxed<bool>& flag) { claim(flag); }
    ~DisplayFlagClaim() { release(); }
    DisplayFlagClaim(const DisplayFlagClaim&) = delete;
    DisplayFlagClaim& operator=(const DisplayFlagClaim&) = delete;

    /// Lets go of the flag held before, if another.
    void claim(Relaxed<bool>& flag);
    void release();
    bool holds(const Relaxed<bool>& flag) const { return held == &flag; }

private:
    Relaxed<bool>* held = nullptr;
};

} // namespace Kivo
