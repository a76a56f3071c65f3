/*
 * Provides the measuring and filtering that the scoring rules are built from. The two filters keep
 * a state per channel between calls, so the blocks of one signal must pass through the same object
 * in time order, and another signal needs a new object. The line fit keeps running sums only and
 * works out its line when asked.
 */
#include "library/previews/tagger/TaggerStages.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Kivo::tagger {

// Gives 0 for a buffer without channels. The range must lie within the buffer.
float peakOf(const juce::AudioBuffer<float>& audio, int start, int length) {
    float peak = 0.0f;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        peak = std::max(peak, audio.getMagnitude(channel, start, length));
    return peak;
}

juce::AudioBuffer<float> copyOf(const juce::AudioBuffer<float>& audio, int start, int length) {
    juce::AudioBuffer<float> part(audio.getNumChannels(), length);
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        part.copyFrom(channel, 0, audio, channel, start, length);
    return part;
}

// The tangent fits the cut-off to the sample rate and needs a frequency below 22050 Hz. h is the
// divisor that solves each stage's feedback within the same sample; it uses g, which is declared
// and so set first.
Crossover::Crossover(float hertz, int numChannels)
    : g(static_cast<float>(std::tan(std::numbers::pi * hertz / analysisRate))),
      h(1.0f / (g * g + 1.0f + damping * g)), states(static_cast<size_t>(numChannels)) {}

void Crossover::process(const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& low,
                        juce::AudioBuffer<float>& high, int length) {
    const int numChannels = std::min(static_cast<int>(states.size()), input.getNumChannels());
    for (int channel = 0; channel < numChannels; ++channel) {
        // Bound by reference, so the next block goes on from the state left here.
        auto& [s1, s2, t1, t2] = states[static_cast<size_t>(channel)];
        const float* in = input.getReadPointer(channel);
        float* lowOut = low.getWritePointer(channel);
        float* highOut = high.getWritePointer(channel);
        for (int i = 0; i < length; ++i) {
            // Read before either output is written, which is what lets `low` be the input.
            const float x = in[i];
            const float hp1 = (x - (damping + g) * s1 - s2) * h;
            const float bp1 = s1 + g * hp1;
            s1 = bp1 + g * hp1;
            const float lp1 = s2 + g * bp1;
            s2 = lp1 + g * bp1;

            // The second stage filters the low output of the first, which makes the low side
            // fourth order.
            const float hp2 = (lp1 - (damping + g) * t1 - t2) * h;
            const float bp2 = t1 + g * hp2;
            t1 = bp2 + g * hp2;
            const float lp2 = t2 + g * bp2;
            t2 = lp2 + g * bp2;

            lowOut[i] = lp2;
            // For a steady input of 1 both low outputs settle at 1 and the other terms at 0, so
            // the high side is 0.
            highOut[i] = (hp1 - damping * bp1 + lp1) - lp2;
        }
    }
}

HighPassChain::HighPassChain(float hertz, int numChannels) {
    const juce::dsp::ProcessSpec spec{analysisRate, static_cast<juce::uint32>(blockSize),
                                      static_cast<juce::uint32>(numChannels)};
    for (auto& stage : stages) {
        stage.setType(juce::dsp::StateVariableTPTFilterType::highpass);
        stage.setCutoffFrequency(hertz);
        // Each stage lies 3 dB down at the cut-off, so the chain lies about 12 dB down there.
        stage.setResonance(1.0f / std::numbers::sqrt2_v<float>);
        // Sizes the states for numChannels; process must not be given more channels than that.
        stage.prepare(spec);
    }
}

void HighPassChain::process(juce::AudioBuffer<float>& audio, int start, int length) {
    for (int channel = 0; channel < audio.getNumChannels(); ++channel) {
        float* samples = audio.getWritePointer(channel, start);
        for (int i = 0; i < length; ++i) {
            float x = samples[i];
            for (auto& stage : stages)
                x = stage.processSample(channel, x);
            samples[i] = x;
        }
    }
}

void LineFit::add(double x, double y) {
    ++count;
    sumX += x;
    sumY += y;
    sumXY += x * y;
    sumXX += x * x;
}

// Points that share one x, such as a silent left channel, make the denominator 0 and would divide
// by it.
bool LineFit::isDegenerate() const {
    return count < fewestPoints ||
           std::abs(denominator()) <= std::numeric_limits<double>::epsilon();
}

// The points (0, 1), (1, 3) and (2, 5) give (3 * 13 - 3 * 9) / (3 * 5 - 9) = 2, and an intercept
// of (9 - 2 * 3) / 3 = 1.
double LineFit::slope() const {
    return isDegenerate() ? 0.0 : (count * sumXY - sumX * sumY) / denominator();
}

double LineFit::intercept() const {
    return isDegenerate() ? 0.0 : (sumY - slope() * sumX) / count;
}

} // namespace Kivo::tagger
