/// Listens to a rendered preview and scores six sound qualities (dark, bright, energetic, spiky,
/// stereo, noisy) as six digits, the value that is stored as the preset's automatic tags. For the
/// thread that renders the preview; nothing is shared.
#pragma once

#include "library/previews/tagger/Detectors.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <memory>

namespace Kivo::tagger {

class Tagger {
public:
    explicit Tagger(Settings settings);

    /// One digit per detector, in their order: 0 for a score of 0 up to 9 for a score of 1.
    juce::String run(const juce::AudioBuffer<float>& audio);

    static constexpr int numDetectors = 6;

private:
    std::array<std::unique_ptr<detector::Detector>, numDetectors> detectors;
};

/// The first 3 s of a preview file, cut or padded to that, tagged; empty when it does not read.
juce::String tagPreviewFile(const juce::File& preview);

/// The digit of a score.
char scoreDigit(float score);

} // namespace Kivo::tagger
