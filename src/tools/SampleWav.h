/// The WAV file into which the extraction writes one zone of a sample bank: 16-bit PCM with a
/// "smpl" chunk that carries the root key, the sample period and the loop. Any thread but the
/// audio thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"
#include "dsp/generators/Multisample.h"

#include <juce_core/juce_core.h>

namespace Kivo {

/// The key that a zone without a root key is written and named as.
inline constexpr int fallbackRootKey = 60;

/// The root key of a zone as the file gives it.
int writtenRootKey(const Zone& zone);

/// "C2" for key 60, "C0" for 36, "G7" for 127.
juce::String noteNameOf(int key);

/// The file's bytes: "RIFF" with "fmt ", "smpl" (and its one loop for a looped zone) and "data".
/// An error for a zone without a sample rate.
Result<Bytes> encodeSampleWav(const Zone& zone);

/// Writes beside the target and renames, so an old file stays whole when anything fails.
Result<> writeSampleWav(const juce::File& target, const Zone& zone);

} // namespace Kivo
