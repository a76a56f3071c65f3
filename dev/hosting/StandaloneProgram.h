/// The built standalone program as the developer programs start it from outside: the settings file
/// from which it takes its instance's state and its window's place as it starts, and the keyboard
/// strip of a copy of its editor, where a user's pointer plays it. Main thread.
#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace Kivo::hosting {

/// Writes the program's settings file afresh, so that its next start shows `state` with the
/// window's top left corner at `windowAt`; false when it can't be written.
bool keepStandaloneState(const juce::MemoryBlock& state, juce::Point<int> windowAt);

/// The first on-screen keyboard within `within`, at any depth; none when it holds none.
juce::MidiKeyboardComponent* findKeys(juce::Component& within);

} // namespace Kivo::hosting
