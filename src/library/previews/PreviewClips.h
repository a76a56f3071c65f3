/// The MIDI clip that a preset's preview is played with, and its notes as timed events. For the
/// thread that renders the preview.
#pragma once

#include "base/codec/Bytes.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace Kivo {

/// What a preview renders: 5 s at 44.1 kHz.
namespace PreviewFormat {
inline constexpr double sampleRate = 44100.0;
inline constexpr int blockSize = 256;
inline constexpr int length = 220500;
inline constexpr int numChannels = 2;
} // namespace PreviewFormat

/// Who the loaded preset is, as its processor says.
struct PresetIdentity {
    juce::String bank;
    juce::String displayName;
};

/// The clip's bytes. A ".mid" file beside the preset comes first; then the first pattern of the
/// configuration's "midi_overrides" that matches "bank\name"; then the clip of the category code
/// found in the name; then the default. A missing `configuration` means the built-in one.
/// Empty, and logged, when the clip or the configuration cannot be read.
Bytes choosePreviewClip(const juce::File& preset, const PresetIdentity& identity,
                        const juce::File& configuration);

/// The name of the clip that neither a file nor the configuration chose.
juce::String categoryClipName(const juce::String& displayName);

/// The note-ons and note-offs of all tracks, placed as if played at 120 beats per minute. A file
/// that does not read, counts in SMPTE frames or has no ticks gives none; so do notes after the
/// preview's end.
juce::MidiBuffer previewEvents(ByteSpan clip);

} // namespace Kivo
