/// Turns audio files into zones of a user's sample set: cut into slices, given root keys, loops and
/// crossfades as the set's import options ask, and sorted with their key ranges split. These work
/// on a set that is nobody else's while they run: an import's own copy on its worker, or the
/// editor's set on the message thread.
#pragma once

#include "samples/analysis/Slicer.h"
#include "samples/sets/SetAudio.h"

#include <functional>
#include <optional>

namespace OSHelpers::Samples {

/// The parts of a set that an import touches. The file must be set: its folder holds the audio.
struct ImportTarget {
    SAMPLE_SETTINGS& settings;
    Kivo::SetAudio& audio;
    const juce::File& file;
    const std::function<juce::String(int note)>& noteName;
};

/// Appends zones for the file to the current variation. `rootKey` 0..127 forces one zone on that
/// key; -1 lets the options choose. Returns the empty text, or why nothing was added. A stop
/// through `progress` keeps the zones added so far.
juce::String importFile(ImportTarget set, const juce::File& file, int rootKey,
                        const ProgressFunction& progress);

/// A region of audio that the set already uses, as one zone whose root key is its pitch.
void addZoneFromFile(ImportTarget set, const juce::String& relativePath, int start, int end);

/// The whole file as one looped zone, for a wavetable: the loop is as long as the frame size that
/// the file states, else its own loop, else its last 1024 frames. False when it cannot be read.
bool addLoopedFile(ImportTarget set, const juce::File& file, const ProgressFunction& progress);

/// The detected note, else the highest key below 127 that no zone of the current variation has.
int findFreeRootKey(const SAMPLE_SETTINGS& settings, std::optional<int> detected);

/// Sorts the zones of a variation by root key, switched-off ones last, and gives the switched-on
/// ones adjoining key ranges split halfway between their roots. The selected zone stays selected.
void sortAndSplitKeys(SAMPLE_SETTINGS& settings, int variation);

} // namespace OSHelpers::Samples
