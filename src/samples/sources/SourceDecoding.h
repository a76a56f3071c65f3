/// Plays a pack's audio files as they are, without waiting for a bank. Any thread but the audio
/// thread.
#pragma once

#include "samples/LoadJob.h"

namespace Kivo {

/// The multisample that the converter would make of the folder.
LoadedSample decodeWavFolder(const juce::File& folder, const LoadJob& job);

/// The file's first channel as a wavetable. A frame is as long as the file states, or else as long
/// as its loop, or else the whole file.
LoadedSample decodeAudioFileWavetable(const juce::File& file, const LoadJob& job);

} // namespace Kivo
