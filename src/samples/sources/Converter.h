/// "wav2lmr": makes a pack's banks from the audio files in its "wav" folder. Takes its time, so it
/// belongs on a worker.
///
///     wav/Piano/...          ->  Piano.lmr    a multisample
///     wav/+Snare/1/...       ->  +Snare.lmr   one variation for each sub-folder
///     wav/&Vowels.wav        ->  &Vowels.lmr  a wavetable
#pragma once

#include "samples/ContentPacks.h"

#include <atomic>

namespace Kivo {

/// Rewrites the banks that are not newer than their sources, and returns how many it wrote; 0 when
/// it was stopped. `samplePath` is the pack's name, which may go on into a sub-folder.
int convertWavToLmr(const juce::String& samplePath, const std::atomic<bool>& stop);

/// The same for a pack that need not lie in the library, and may require any version.
int convertWavToLmr(const ContentPack& pack, const juce::String& subFolder,
                    const std::atomic<bool>& stop);

} // namespace Kivo
