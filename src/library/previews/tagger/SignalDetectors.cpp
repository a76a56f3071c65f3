// The rules that look at the samples themselves: stereo and noisy.
#include "library/previews/tagger/Detectors.h"
#include "library/previews/tagger/TaggerStages.h"

#include <cmath>
#include <numbers>

namespace Kivo::tagger::detector {
namespace {

constexpr int blockSize = 1024;
constexpr float quietBlock = 0.1f;
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// The noise gate: a smoothed mono signal that opens it and a hold after each opening.
constexpr float gateInputShare = 0.9f;
constexpr float gateMemory = 0.1f;
// Compared with the signed signal, so positive swings open the gate and the hold carries it across
// the negative ones.
constexpr float gateOpening = 0.1f;
constexpr int holdSamples = 4410; // 100 ms

} // namespace

// Fits right against left in each loud block and scores how far the line leans from 45 degrees,
// averaged over those blocks. The last block may be shorter.
void DetectorStereoXY::process(const juce::AudioBuffer<float>& audio) {
    const int length = audio.getNumSamples();
    const float* left = audio.getReadPointer(0);
    // A mono buffer is compared with itself.
    const float* right = audio.getReadPointer(std::min(1, audio.getNumChannels() - 1));
    double sum = 0.0;
    int count = 0;
    for (int start = 0; start < length; start += blockSize) {
        const int n = std::min(blockSize, length - start);
        if (peakOf(audio, start, n) < quietBlock)
            continue;
        LineFit fit;
        for (int i = start; i < start + n; ++i)
            fit.add(left[i], right[i]);
        // Equal channels give 45 degrees and 0. A right channel at half the left gives about 26.6
        // degrees and 0.41; a silent side gives slope 0 and 1.
        const double angle = std::atan(fit.slope()) * degreesPerRadian;
        sum += std::min(1.0, std::abs(settings.stereoReferenceAngle - angle) /
                                 settings.stereoReferenceAngle);
        ++count;
    }
    score = count > 0 ? static_cast<float>(sum / count) : 0.0f;
}

void DetectorNoisy::process(const juce::AudioBuffer<float>& audio) {
    score = 0.0f;
    const int length = audio.getNumSamples();
    const int numChannels = audio.getNumChannels();
    if (length < 2 || numChannels == 0)
        return;
    juce::AudioBuffer<float> copy(audio);

    // Silence what the gate keeps closed.
    float smoothed = 0.0f;
    int hold = 0;
    for (int i = 0; i < length; ++i) {
        float sum = 0.0f;
        for (int channel = 0; channel < numChannels; ++channel)
            sum += copy.getSample(channel, i);
        // The two shares add up to 1, so a steady input settles at its own level.
        smoothed = gateInputShare * sum / numChannels + gateMemory * smoothed;
        if (smoothed >= gateOpening)
            hold = holdSamples;
        if (hold <= 0)
            for (int channel = 0; channel < numChannels; ++channel)
                copy.setSample(channel, i, 0.0f);
        // Counted down after the test, so the opening sample and the 4409 after it pass.
        hold = std::max(0, hold - 1);
    }

    // Close the gaps, keeping at most 100 ms of each pause.
    int written = 0, quietRun = 0;
    // Compacts in place: written never runs ahead of i, so no sample is overwritten before it is
    // read.
    for (int i = 0; i < length; ++i) {
        bool sounds = false;
        for (int channel = 0; channel < numChannels; ++channel) {
            const float sample = copy.getSample(channel, i);
            copy.setSample(channel, written, sample);
            sounds = sounds || sample != 0.0f;
        }
        if (sounds)
            quietRun = 0;
        if (quietRun < holdSamples)
            ++written;
        ++quietRun;
    }
    // Takes the trailing pause off again. A wholly silent copy has written equal to the smaller of
    // quietRun and 4410, which leaves 0.
    const int kept = written - std::min(quietRun, holdSamples);
    if (kept <= 0)
        return;

    const float* samples = copy.getReadPointer(0);
    int crossings = 0;
    // Only the first channel is counted, and 0 ranks as positive. A 4410 Hz sine crosses 8820
    // times a second, 0.2 per sample, and scores 1; 1 kHz scores about 0.23.
    for (int i = 1; i < kept; ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f))
            ++crossings;
    score = static_cast<float>(
        std::clamp(crossings / (kept * double(settings.noisyCrossingsForOne)), 0.0, 1.0));
}

} // namespace Kivo::tagger::detector
