/// The small analysis stages that the tagger's rules share: a band split, a steep high-pass and a
/// straight-line fit. All run at the preview rate; each belongs to one rule on one thread.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

namespace Kivo::tagger {

/// Previews are analysed at the rate they are rendered at.
inline constexpr double analysisRate = 44100.0; // Hz

/// The largest magnitude over all channels of part of a buffer.
float peakOf(const juce::AudioBuffer<float>& audio, int start, int length);

/// Part of a buffer, all its channels, as a buffer of its own.
juce::AudioBuffer<float> copyOf(const juce::AudioBuffer<float>& audio, int start, int length);

/// A fourth-order Linkwitz-Riley split from two state-variable stages; the high side is the
/// first stage's all-pass minus the low side, so the two add up to an all-pass.
class Crossover {
public:
    explicit Crossover(float hertz, int numChannels = 2);

    /// Splits the first `length` samples. `low` may be `input` itself; all have the channels.
    void process(const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& low,
                 juce::AudioBuffer<float>& high, int length);

private:
    struct ChannelState {
        float first1 = 0.0f, first2 = 0.0f, second1 = 0.0f, second2 = 0.0f;
    };

    static constexpr float damping = 1.4142135f;

    float g, h;
    std::vector<ChannelState> states;
};

/// Four second-order high-passes in series (a 48 dB per octave slope), their states kept across
/// the blocks of one run.
class HighPassChain {
public:
    HighPassChain(float hertz, int numChannels);

    void process(juce::AudioBuffer<float>& audio, int start, int length);

private:
    static constexpr int blockSize = 1024;

    std::array<juce::dsp::StateVariableTPTFilter<float>, 4> stages;
};

/// The least-squares line through points added one at a time, in double precision.
class LineFit {
public:
    void add(double x, double y);

    int size() const { return count; }
    /// Both 0 with fewer than 3 points or when the x values do not spread.
    double slope() const;
    double intercept() const;
    double meanY() const { return count > 0 ? sumY / count : 0.0; }

private:
    static constexpr int fewestPoints = 3;

    double denominator() const { return count * sumXX - sumX * sumX; }
    bool isDegenerate() const;

    int count = 0;
    double sumX = 0.0, sumY = 0.0, sumXY = 0.0, sumXX = 0.0;
};

} // namespace Kivo::tagger
