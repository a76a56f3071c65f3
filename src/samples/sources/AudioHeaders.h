/// What an audio file says about itself: channels, rate, length, loop and root key. Any thread but
/// the audio thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

/// Without a loop, `loopStart` is 0 and `loopEnd` is `frameCount`.
struct ConverterSampleRecord {
    bool stereo = false, looped = false;
    uint32_t sampleRate = 0; ///< Hz
    uint32_t frameCount = 0; ///< frames to read from the file
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0; ///< the frame after the last one played
    int rootKey = 0;      ///< 0..127
};

namespace OSHelpers::Samples {

// These refuse, saying why, a file that is neither mono nor stereo and one whose length does not
// fit 32 bits.

/// Channels, rate and length.
Kivo::Result<ConverterSampleRecord> readWavInfo(const juce::AudioFormatReader& reader);

/// Also a WAV file's unity note and first loop. What follows the loop is never played, and is cut.
Kivo::Result<ConverterSampleRecord> readWavLoopInfo(const juce::AudioFormatReader& reader);

/// Also the sustain loop between the markers that an AIFF file's instrument chunk names, or,
/// without one, between its first two markers.
Kivo::Result<ConverterSampleRecord> readCuePoints(const juce::AudioFormatReader& reader);

/// Whichever of the three suits the reader's format.
Kivo::Result<ConverterSampleRecord> readAudioHeader(const juce::AudioFormatReader& reader);

/// The loop and unity note that `readAudioHeader` finds, for a file of any number of channels,
/// which the import takes; nothing when the length does not fit 32 bits.
std::optional<ConverterSampleRecord> readLoopInfo(const juce::AudioFormatReader& reader);

} // namespace OSHelpers::Samples

namespace Kivo {

/// The samples per frame that a wavetable editor noted in a WAV file's "clm " chunk, or 0.
int getWavetableSize(const juce::File& file);

/// The last note that follows a separator in a file's name: "Piano C2.wav" is 60 and "Bass E-1.wav"
/// is 28; H is read as B. Not limited to the MIDI range; -1 when there is none.
int parseNoteFromFileName(std::string_view path);

} // namespace Kivo
