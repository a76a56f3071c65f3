/// Measures loudness after ITU-R BS.1770 and EBU R128, with the loudness range of EBU Tech 3342.
/// The preview renderer levels previews by it. One thread at a time; it holds no lock.
#pragma once

#include "library/previews/loudness/SecondOrderIIRFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>
#include <vector>

namespace Kivo {

/// Fed blocks of any length in time order. Every result is in LUFS, `noValue` until measured.
/// Windows are always divided by their full length, so the first 400 ms and 3 s read low.
class LoudnessMeter {
public:
    static constexpr float noValue = -300.0f;

    LoudnessMeter();

    /// Starts a new measurement. `subBlocksPerSecondHint` sets the time grid of the windows.
    void prepare(int numChannels, int blockSize, int subBlocksPerSecondHint, double sampleRate);

    /// The caller's buffer stays as it is.
    void process(const juce::AudioBuffer<float>& block);

    /// While set, silent blocks leave the loudness-range bounds where they were.
    void setActive(bool skipSilence) { silenceFlag = skipSilence; }

    float getIntegratedLoudness() const { return integrated; }
    float getMaxLoudness() const { return maxMomentary; }
    float getMomentaryLoudness() const { return momentary; }
    float getShortTermLoudness() const { return shortTerm; }
    float getMaxShortTermLoudness() const { return maxShortTerm; }
    float getRangeLow() const { return rangeLow; }
    float getRangeHigh() const { return rangeHigh; }
    /// High bound minus low bound, in LU.
    float getLoudnessRange() const { return rangeHigh - rangeLow; }

    struct Timing {
        int subBlocksPerSecond = 0;
        int samplesPerSubBlock = 0;
        int subBlocksInShortTerm = 0; ///< 3 s
        int subBlocksInMomentary = 0; ///< 400 ms
        int subBlocksPerHop = 0;      ///< 100 ms: one gating step
    };
    const Timing& getTiming() const { return timing; }

private:
    /// Blocks that passed the absolute gate, and the relative gate that they set.
    struct Gating {
        int count = 0;
        double energySum = 0.0;
        double relativeGate = absoluteGate;
    };
    /// Gating blocks by loudness in 0.1 LU bins: bin = loudness × 10.
    using Histogram = std::map<int, int>;

    static constexpr double absoluteGate = -70.0;   // LUFS
    static constexpr double binFloor = -100.0;      // LUFS; quieter blocks are not binned
    static constexpr double integratedGate = -10.0; // LU below the mean
    static constexpr double rangeGate = -20.0;      // LU below the mean

    void reset();
    void weight(int numChannels, int numSamples);
    void addSquares(int numChannels, int start, int length);
    void finishSubBlock();
    void gate();
    double weightedSum(const std::vector<double>& meanSquares) const;
    bool isSilent(const juce::AudioBuffer<float>& block) const;

    juce::AudioBuffer<float> work{2, 2048};
    SecondOrderIIRFilter preFilter{SecondOrderIIRFilter::preFilter};
    SecondOrderIIRFilter highPass{SecondOrderIIRFilter::highPass};

    Timing timing;
    int samplesInShortTerm = 0, samplesInMomentary = 0;
    int hopCounter = 1;

    std::vector<std::vector<double>> subBlockEnergies; ///< a ring per channel, 3 s long
    int ringPosition = 0;
    int samplesInSubBlock = 0;
    std::vector<double> shortTermMeanSquares, momentaryMeanSquares;
    std::vector<double> channelWeights;

    Gating integratedGating, rangeGating;
    Histogram integratedHistogram, rangeHistogram;

    float integrated = noValue, shortTerm = noValue, maxShortTerm = noValue;
    float momentary = noValue, maxMomentary = noValue;
    float rangeLow = noValue, rangeHigh = noValue;

    bool silenceFlag = false;
    bool inputSilent = false;
};

} // namespace Kivo
