/// The six rules that score one sound quality of a preview each. A detector lives for one preview
/// on the thread that tags it.
#pragma once

#include "library/previews/tagger/TaggerSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace Kivo::tagger::detector {

/// Scores 0 to 1; missing material scores 0. Audio is two channels at 44.1 kHz.
class Detector {
public:
    Detector(juce::String name, const Settings& settings)
        : settings(settings), name(std::move(name)) {}
    virtual ~Detector() = default;

    virtual void process(const juce::AudioBuffer<float>& audio) = 0;
    /// Whether the rule wants the preview scaled to a peak of 1 first.
    virtual bool usesNormalisedInput() const { return true; }

    const juce::String& getName() const { return name; }
    float getScore() const { return score; }

protected:
    /// A linear map from the value that scores 0 to the one that scores 1, clamped.
    static float scoreBetween(double value, double zero, double one);

    const Settings settings;
    float score = 0.0f;

private:
    juce::String name;
};

/// More peak in the lowest band (below 300 Hz) than in the octave above it.
class DetectorBass final : public Detector {
public:
    explicit DetectorBass(const Settings& settings) : Detector("dark", settings) {}
    void process(const juce::AudioBuffer<float>& audio) override;
};

/// Much of the peak survives a high-pass at 3.6 kHz.
class DetectorBright final : public Detector {
public:
    explicit DetectorBright(const Settings& settings) : Detector("bright", settings) {}
    void process(const juce::AudioBuffer<float>& audio) override;
};

/// Band levels that jump about their trend, over the first 2 s, without long pauses.
class DetectorEnergetic final : public Detector {
public:
    explicit DetectorEnergetic(const Settings& settings) : Detector("energetic", settings) {}
    void process(const juce::AudioBuffer<float>& audio) override;
    bool usesNormalisedInput() const override { return false; }
};

/// A loud first 100 ms above 1.5 kHz that falls at once and stays down.
class DetectorSpiky final : public Detector {
public:
    explicit DetectorSpiky(const Settings& settings) : Detector("spiky", settings) {}
    void process(const juce::AudioBuffer<float>& audio) override;
};

/// Left and right that do not move together.
class DetectorStereoXY final : public Detector {
public:
    explicit DetectorStereoXY(const Settings& settings) : Detector("stereo", settings) {}
    void process(const juce::AudioBuffer<float>& audio) override;
};

/// Many zero crossings in what is loud enough to pass a gate.
class DetectorNoisy final : public Detector {
public:
    explicit DetectorNoisy(const Settings& settings) : Detector("noisy", settings) {}
    void process(const juce::AudioBuffer<float>& audio) override;
};

} // namespace Kivo::tagger::detector
