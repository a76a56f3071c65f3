/// Two live positions that an effect's core writes as it plays and a picture follows without a
/// lock, as the rotors of a rotary or the two sides of a wah's sweep.
#pragma once

#include "dsp/core/Relaxed.h"

namespace Kivo {

/// Both null where the effect has no such positions.
struct MotionTaps {
    const Relaxed<float>* first = nullptr;
    const Relaxed<float>* second = nullptr;

    bool isSet() const { return first != nullptr && second != nullptr; }
};

} // namespace Kivo
