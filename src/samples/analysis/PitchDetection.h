/// Finds the note of an imported sound, for its root key. Any thread but the audio thread; each
/// call logs what it found.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace OSHelpers::Samples {

/// The MIDI note of the median of the pitches heard in the loudest channel, between notes 16 and
/// 100. A sound longer than a second is judged behind its first tenth. None for silence, noise
/// and sounds outside that range.
std::optional<int> detectPitch(const juce::AudioBuffer<float>& audio, int sampleRate);

/// "C2   (60)", as the log shows a note: middle C is C2 there.
juce::String formatNote(int note);

} // namespace OSHelpers::Samples
