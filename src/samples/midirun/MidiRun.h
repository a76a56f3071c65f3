/// The run of notes that the sample editor exports as a MIDI file, for recording another
/// instrument into a sample set: from the low note up in steps to the high note, each held and
/// followed by a pause. For any thread.
#pragma once

#include "base/Result.h"
#include "samples/sets/SampleSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace OSHelpers::Samples {

inline constexpr int midiRunTicksPerQuarter = 96;

/// One track named `trackName`; no tempo, so players take their own.
juce::MidiFile makeMidiRun(const MIDIEXPORT_PRESET& run, const juce::String& trackName);

/// Writes the run as a Standard MIDI File of type 1 beside the target, then moves it there; the
/// track is named after the file. A failure leaves the target as it was and says why.
Kivo::Result<> exportMidi(const MIDIEXPORT_PRESET& run, const juce::File& target);

} // namespace OSHelpers::Samples
