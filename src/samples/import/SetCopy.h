/// A sample set apart from the editor's: its records, its file and its decoded audio, which an
/// import builds on its worker and the message thread then installs whole. One thread at a time.
#pragma once

#include "samples/import/ZoneImport.h"

namespace OSHelpers::Samples {

struct SetCopy {
    SetCopy(const juce::File& setFile, const SAMPLE_SETTINGS& records,
            std::function<juce::String(int note)> getNoteName)
        : file(setFile), settings(std::make_unique<SAMPLE_SETTINGS>(records)),
          noteName(std::move(getNoteName)) {}
    /// An empty set, with the default options.
    SetCopy(const juce::File& setFile, std::function<juce::String(int note)> getNoteName)
        : file(setFile), settings(std::make_unique<SAMPLE_SETTINGS>()),
          noteName(std::move(getNoteName)) {}
    SetCopy(const SetCopy&) = delete;
    SetCopy& operator=(const SetCopy&) = delete;

    ImportTarget target() { return {*settings, audio, file, noteName}; }

    juce::File file; ///< empty until the set has one
    const std::unique_ptr<SAMPLE_SETTINGS> settings;
    Kivo::SetAudio audio{file, *settings};
    const std::function<juce::String(int note)> noteName;
};

} // namespace OSHelpers::Samples
