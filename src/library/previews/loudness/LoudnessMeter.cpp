/*
 * Turns blocks of audio into momentary, short-term and integrated loudness and a loudness range.
 * process() weights and squares a copy of the block and adds the squares to the current sub-block
 * of a ring per channel. Each full sub-block updates the window values through finishSubBlock(),
 * and each 100 ms gate() sorts the windows into histograms, from which the integrated value and
 * the range are read. prepare() sets the time grid that all of these share and clears the
 * measurement, so it must come before audio of another rate or with more channels.
 */
#include "library/previews/loudness/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Kivo {
namespace {

constexpr int defaultChannels = 2;
constexpr int defaultBlockSize = 512;
constexpr int defaultHint = 20;
constexpr double defaultRate = 44100.0;

/// The grid of sub-blocks steps in tens per second, so that 100 ms and 400 ms are whole numbers.
constexpr int gridStep = 10;
constexpr double shortTermSeconds = 3.0;
constexpr double momentarySeconds = 0.4;
constexpr double hopSeconds = 0.1;

/// BS.1770's offset, which makes a 1 kHz sine at full scale in one channel read -3.01 LUFS.
constexpr double loudnessOffset = -0.691; // dB
// Stands in for silence, whose logarithm would be minus infinity. It reads as -90.69 LUFS, which
// is under the absolute gate.
constexpr double smallestEnergy = 1e-9;
/// A block this quiet is digital silence (about -240 dBFS).
constexpr float silenceLimit = 9.999997e-13f;

constexpr double surroundWeight = 1.41;
// Indexes from zero: the fourth and fifth channels.
constexpr int firstSurroundChannel = 3, lastSurroundChannel = 4;

/// The low and high percentiles of the loudness range.
constexpr double rangeLowShare = 0.1, rangeHighShare = 0.05;

// The energy must be above 0; callers test it or raise it to smallestEnergy first.
double toLoudness(double energy) {
    return 10.0 * std::log10(energy) + loudnessOffset;
}

/// The nearest bin, halves away from zero.
int binOf(double loudness) {
    // The cast cuts towards zero, hence the half with the sign of the value: -23.47 becomes
    // -234.7, then -235.2, then bin -235.
    const double tenths = loudness * 10.0;
    return static_cast<int>(tenths > 0.0 ? tenths + 0.5 : tenths - 0.5);
}

/// The energy of a bin's centre.
double energyOfBin(int bin) {
    // The inverse of toLoudness for a tenth of the bin: bin -230 is -23.0 LUFS, or 10^(-2.3 +
    // 0.0691), about 0.00588.
    return std::pow(10.0, 0.01 * bin - loudnessOffset / 10.0);
}

} // namespace

LoudnessMeter::LoudnessMeter() {
    // Makes a new meter usable at once for stereo at 44.1 kHz: 20 sub-blocks a second of 2205
    // samples each.
    prepare(defaultChannels, defaultBlockSize, defaultHint, defaultRate);
}

void LoudnessMeter::prepare(int numChannels, int blockSize, int subBlocksPerSecondHint,
                            double sampleRate) {
    numChannels = std::max(0, numChannels);
    blockSize = std::max(0, blockSize);
    if (work.getNumChannels() * work.getNumSamples() != numChannels * blockSize)
        work.setSize(numChannels, blockSize);
    preFilter.prepare(numChannels, sampleRate);
    highPass.prepare(numChannels, sampleRate);

    // The first multiple of ten from the hint up that divides the rate into whole sub-blocks.
    int perSecond = subBlocksPerSecondHint < gridStep
                        ? gridStep
                        : (subBlocksPerSecondHint - 1) / gridStep * gridStep + gridStep;
    const auto wholeRate = static_cast<int64_t>(sampleRate);
    // At 22050 Hz a hint of 20 leaves a remainder, so 30 is taken, with 735 samples each. No
    // multiple of ten divides 11025, so the search passes half the rate and falls back to 10, with
    // 1102 samples after truncation.
    while (wholeRate % perSecond != 0) {
        perSecond += gridStep;
        if (perSecond > sampleRate / 2.0) {
            perSecond = gridStep;
            break;
        }
    }

    // At 44.1 kHz and 20 a second this gives 60 sub-blocks for 3 s, 8 for 400 ms and 2 per hop.
    timing = {
        .subBlocksPerSecond = perSecond,
        .samplesPerSubBlock = std::max(1, static_cast<int>(sampleRate / perSecond)),
        .subBlocksInShortTerm = static_cast<int>(shortTermSeconds * perSecond),
        .subBlocksInMomentary = static_cast<int>(momentarySeconds * perSecond),
        .subBlocksPerHop = static_cast<int>(hopSeconds * perSecond),
    };
    samplesInShortTerm = timing.subBlocksInShortTerm * timing.samplesPerSubBlock;
    samplesInMomentary = timing.subBlocksInMomentary * timing.samplesPerSubBlock;

    const auto channels = static_cast<size_t>(numChannels);
    subBlockEnergies.assign(channels,
                            std::vector<double>(static_cast<size_t>(timing.subBlocksInShortTerm)));
    shortTermMeanSquares.assign(channels, 0.0);
    momentaryMeanSquares.assign(channels, 0.0);
    // Every channel counts fully unless it is one of the surround channels below.
    channelWeights.assign(channels, 1.0);
    for (int channel = firstSurroundChannel; channel <= lastSurroundChannel; ++channel)
        if (channel < numChannels)
            channelWeights[static_cast<size_t>(channel)] = surroundWeight;
    reset();
}

// Clears the results and the windows but not silenceFlag, so setActive outlasts a new prepare().
// The filters are cleared by their own prepare().
void LoudnessMeter::reset() {
    ringPosition = 0;
    samplesInSubBlock = 0;
    // Counts from 1, so the first gating falls at the end of the first full hop.
    hopCounter = 1;
    for (auto& ring : subBlockEnergies)
        std::ranges::fill(ring, 0.0);
    std::ranges::fill(shortTermMeanSquares, 0.0);
    std::ranges::fill(momentaryMeanSquares, 0.0);
    integratedGating = {};
    rangeGating = {};
    integratedHistogram.clear();
    rangeHistogram.clear();
    integrated = shortTerm = maxShortTerm = momentary = maxMomentary = noValue;
    rangeLow = rangeHigh = noValue;
}

bool LoudnessMeter::isSilent(const juce::AudioBuffer<float>& block) const {
    if (block.hasBeenCleared())
        return true;
    float largest = 0.0f;
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        largest = std::max(largest, block.getMagnitude(channel, 0, block.getNumSamples()));
    // A block without samples has magnitude 0 and so counts as silent.
    return largest < silenceLimit;
}

void LoudnessMeter::process(const juce::AudioBuffer<float>& block) {
    const int numSamples = block.getNumSamples();
    // Keeps the memory when it is large enough; only a block larger than any before it allocates.
    // The copy is needed because weight() overwrites the samples with their squares.
    work.setSize(block.getNumChannels(), numSamples, false, false, true);
    if (block.hasBeenCleared())
        work.clear();
    else
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            work.copyFrom(channel, 0, block, channel, 0, numSamples);

    if (silenceFlag)
        inputSilent = isSilent(block);

    // Channels beyond the prepared ones are ignored, and prepared ones that the block lacks add no
    // energy.
    const int numChannels =
        std::min(static_cast<int>(subBlockEnergies.size()), block.getNumChannels());
    weight(numChannels, numSamples);

    for (int start = 0; start < numSamples;) {
        // Cuts the block where a sub-block ends. With 2205 samples per sub-block and blocks of
        // 512, the fifth block gives 157 samples to the first sub-block and 355 to the next.
        const int length =
            std::min(numSamples - start, timing.samplesPerSubBlock - samplesInSubBlock);
        addSquares(numChannels, start, length);
        start += length;
        samplesInSubBlock += length;
        if (samplesInSubBlock < timing.samplesPerSubBlock)
            break;
        finishSubBlock();
    }
}

void LoudnessMeter::weight(int numChannels, int numSamples) {
    for (int channel = 0; channel < numChannels; ++channel) {
        float* samples = work.getWritePointer(channel);
        for (int i = 0; i < numSamples; ++i) {
            // The filters keep a state per channel, so the samples must pass in time order and
            // once only.
            const auto shelved = static_cast<float>(preFilter.processSample(channel, samples[i]));
            const auto weighted = static_cast<float>(highPass.processSample(channel, shelved));
            samples[i] = weighted * weighted;
        }
    }
}

void LoudnessMeter::addSquares(int numChannels, int start, int length) {
    for (int channel = 0; channel < numChannels; ++channel) {
        const float* squares = work.getReadPointer(channel, start);
        // Added to what earlier blocks left in this slot, as a sub-block may span several. The 0.0
        // makes the sum run in double.
        subBlockEnergies[static_cast<size_t>(channel)][static_cast<size_t>(ringPosition)] +=
            std::accumulate(squares, squares + length, 0.0);
    }
}

double LoudnessMeter::weightedSum(const std::vector<double>& meanSquares) const {
    double sum = 0.0;
    for (size_t channel = 0; channel < meanSquares.size(); ++channel)
        sum += channelWeights[channel] * meanSquares[channel];
    return sum;
}

void LoudnessMeter::finishSubBlock() {
    const int ringLength = timing.subBlocksInShortTerm;
    for (size_t channel = 0; channel < subBlockEnergies.size(); ++channel) {
        const auto& ring = subBlockEnergies[channel];
        // Summed afresh from the ring each time, so rounding errors do not build up. Slots not yet
        // filled are 0 but still count in the divisor.
        shortTermMeanSquares[channel] =
            std::accumulate(ring.begin(), ring.end(), 0.0) / samplesInShortTerm;
        double recent = 0.0;
        // Walks back from the newest slot; adding ringLength keeps the index from going negative.
        // With 60 slots and position 2, the eight slots are 2, 1, 0, 59, 58, 57, 56 and 55.
        for (int back = 0; back < timing.subBlocksInMomentary; ++back)
            recent += ring[static_cast<size_t>((ringPosition - back + ringLength) % ringLength)];
        momentaryMeanSquares[channel] = recent / samplesInMomentary;
    }

    const auto windowLoudness = [this](const std::vector<double>& meanSquares) {
        const double sum = weightedSum(meanSquares);
        // Digital silence sums to 0, which has no logarithm, so it reads as noValue, also the
        // floor for tiny sums.
        return sum > 0.0 ? static_cast<float>(std::max(toLoudness(sum), double(noValue))) : noValue;
    };
    shortTerm = windowLoudness(shortTermMeanSquares);
    momentary = windowLoudness(momentaryMeanSquares);
    // The maxima follow every sub-block, which can be finer than the 100 ms of the gating.
    maxShortTerm = std::max(maxShortTerm, shortTerm);
    maxMomentary = std::max(maxMomentary, momentary);

    if (hopCounter != timing.subBlocksPerHop) {
        ++hopCounter;
    } else {
        hopCounter = 1;
        gate();
    }

    ringPosition = (ringPosition + 1) % ringLength;
    // The next slot holds the oldest sub-block. It must be emptied because addSquares only adds to
    // it.
    for (auto& ring : subBlockEnergies)
        ring[static_cast<size_t>(ringPosition)] = 0.0;
    samplesInSubBlock = 0;
}

// Runs once per hop on the window values that finishSubBlock has just computed. The relative gate
// moves with each loud window, so earlier windows may drop out or come back in; the histograms
// allow this without a list of all windows.
void LoudnessMeter::gate() {
    // Adds a window to its gating and histogram, and returns the bins that pass the relative gate.
    const auto admit = [](double energy, double gateBelowMean, Gating& gating,
                          Histogram& histogram) -> std::optional<Histogram::const_iterator> {
        const double loudness = toLoudness(energy);
        if (loudness > absoluteGate) {
            ++gating.count;
            gating.energySum += energy;
            // The mean is taken over energies, not decibels, and includes only windows above the
            // absolute gate.
            gating.relativeGate = toLoudness(gating.energySum / gating.count) + gateBelowMean;
        }
        if (loudness > binFloor)
            ++histogram[binOf(loudness)];
        // With nothing above the gate the caller leaves its earlier results as they are.
        if (histogram.empty() || histogram.rbegin()->first / 10.0 <= gating.relativeGate)
            return std::nullopt;
        // For a negative gate the cast rounds up to the first bin at or above it: -33.47 gives bin
        // -334, so bin -335 stays out.
        const auto first = histogram.lower_bound(static_cast<int>(gating.relativeGate * 10.0));
        if (first == histogram.end())
            return std::nullopt;
        return first;
    };

    const double momentaryEnergy = std::max(weightedSum(momentaryMeanSquares), smallestEnergy);
    if (const auto first =
            admit(momentaryEnergy, integratedGate, integratedGating, integratedHistogram)) {
        double energy = 0.0;
        int count = 0;
        for (auto bin = *first; bin != integratedHistogram.end(); ++bin) {
            // Each window counts with the energy of its bin's centre. Two at -20.0 and one at
            // -23.0 LUFS give -20.79, not the -21.0 of averaged decibels.
            energy += bin->second * energyOfBin(bin->first);
            count += bin->second;
        }
        integrated = static_cast<float>(toLoudness(std::max(energy, smallestEnergy) / count));
    }

    const double shortTermEnergy = std::max(weightedSum(shortTermMeanSquares), smallestEnergy);
    if (const auto first = admit(shortTermEnergy, rangeGate, rangeGating, rangeHistogram)) {
        int total = 0;
        for (auto bin = *first; bin != rangeHistogram.end(); ++bin)
            total += bin->second;

        int lowBin = (*first)->first, running = 0;
        for (auto bin = *first; bin != rangeHistogram.end(); ++bin) {
            running += bin->second;
            // Counted from the quiet end, and below from the loud end. With 200 windows the low
            // bound is the bin of the 20th quietest, the high bound that of the 10th loudest.
            if (running >= rangeLowShare * total) {
                lowBin = bin->first;
                break;
            }
        }
        int highBin = rangeHistogram.rbegin()->first;
        running = 0;
        for (auto bin = rangeHistogram.rbegin(); bin != rangeHistogram.rend(); ++bin) {
            running += bin->second;
            if (running >= rangeHighShare * total) {
                highBin = bin->first;
                break;
            }
        }
        // Silence only holds back the published bounds; the window is already in the histogram.
        // inputSilent describes the latest block given to process().
        if (!(silenceFlag && inputSilent)) {
            rangeLow = static_cast<float>(lowBin * 0.1);
            rangeHigh = static_cast<float>(highBin * 0.1);
        }
    }
}

} // namespace Kivo
