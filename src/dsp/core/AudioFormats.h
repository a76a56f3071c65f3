/// The audio files that Lumar reads and writes. Any thread but the audio thread.
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace Kivo {

/// WAV (the default), AIFF, FLAC, Ogg Vorbis and MP3.
inline void registerAudioFormats(juce::AudioFormatManager& manager) {
    manager.registerFormat(new juce::WavAudioFormat, true);
    manager.registerFormat(new juce::AiffAudioFormat, false);
    manager.registerFormat(new juce::FlacAudioFormat, false);
    manager.registerFormat(new juce::OggVorbisAudioFormat, false);
    manager.registerFormat(new juce::MP3AudioFormat, false);
}

} // namespace Kivo
