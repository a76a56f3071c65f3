/// Finds the note of an imported sound, for its root key. Any thread but the audio thread; each
/// call logs what it found.
#pragma once

#include "samples/analysis/Analysis.h"

namespace OSHelpers::Samples {

/// The MIDI note of the median of the pitches heard in the loudest channel, between notes 16 and
/// 100. A sound longer than a second is judged behind its first tenth. None for silence, noise
/// and sounds outside that range. A stop through `progress` gives none, and logs nothing.
std::optional<int> detectPitch(const juce::AudioBuffer<float>& audio, int sampleRate,
                               const ProgressFunction& progress = {});

/// "C2   (60)", as the log shows a note: middle C is C2 there.
juce::String formatNote(int note);

} // namespace OSHelpers::Samples
