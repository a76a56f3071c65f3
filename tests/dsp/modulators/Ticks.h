/// Records a modulation source tick by tick, so that it can be measured like a signal at 1000 Hz.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "support/Audio.h"

namespace Kivo::test {

inline constexpr double tickRate = 1000.0;

/// Element i is the output after i + 1 ticks.
inline Signal runTicks(IDSPModule& source, int count, int voice = 0,
                       float (IDSPModule::*output)(int) const = &IDSPModule::getOutput) {
    Signal values(static_cast<size_t>(count));
    for (float& value : values) {
        source.tick(voice);
        value = (source.*output)(voice);
    }
    return values;
}

inline Signal runBipolarTicks(IDSPModule& source, int count, int voice = 0) {
    return runTicks(source, count, voice, &IDSPModule::getBipolarOutput);
}

} // namespace Kivo::test
