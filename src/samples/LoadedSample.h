/// What loading a sample gives an oscillator slot. Made on a worker and never changed afterwards;
/// the last holder frees the audio, so let go of it off the audio thread.
#pragma once

#include "dsp/generators/Multisample.h"
#include "dsp/generators/wavetable/WavetablePreset.h"

#include <juce_core/juce_core.h>

namespace Kivo {

/// The numbers appear in the reports of the content tools.
enum class LoadStatus : uint32_t {
    loaded = 0,
    needsUpdate = 2, ///< the pack requires a later version; a plain folder never does
    outOfMemory = 3,
    unknownExpansion = 4, ///< the name's top folder is not installed
    missing = 5,          ///< or unreadable
    corrupt = 6,          ///< or rejected
};

/// At most one of the two kinds of audio. A load that was stopped has neither, and no fault.
struct LoadedSample {
    bool failed() const { return status != LoadStatus::loaded; }
    bool hasAudio() const { return multisample || wavetable; }

    /// Bytes of decoded audio.
    size_t getMemorySize() const {
        return multisample ? multisample->getMemorySize()
               : wavetable ? wavetable->getMemorySize()
                           : 0;
    }

    LoadStatus status = LoadStatus::loaded;
    Multisample::Ptr multisample;
    WavetablePreset::Ptr wavetable;
    juce::String missingFolder; ///< the top folder of a name that was not found
};

} // namespace Kivo
