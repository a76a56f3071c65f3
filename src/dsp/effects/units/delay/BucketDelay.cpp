/*
 * Echoes stereo sound by pushing each side through a ring of 2048 values that moves on by its own
 * clock, not once per sample. A block first turns the parameters into shared settings; then each
 * frame is widened, and each side runs through compressor, buckets, saturation, noise, expander
 * and DC removal. The wobble oscillator serves both sides and moves on once per frame, after both
 * have run. Setting the block size or the sample rate prepares the filters, clears the sound and
 * lets processing start; until then blocks pass untouched.
 */
#include "dsp/effects/units/delay/BucketDelay.h"

#include "dsp/effects/units/delay/NoteValues.h"

namespace Kivo::fx {
namespace {

constexpr double shortestSeconds = 0.01, longestSeconds = 1.0;
constexpr float lowestAntiAliasHz = 30.0f, highestAntiAliasHz = 12000.0f;
constexpr float envelopeRate = 100.0f; ///< of the compander's followers, per second
constexpr float compressorFloor = 0.1f;
constexpr float dcCornerHz = 50.0f;
constexpr float wobbleRate = 13.37f; ///< radians a second
constexpr float mostFeedback = 0.99f;
constexpr float largestReadOut = 2.0f;
constexpr std::array<uint32_t, 2> randomSeeds{0xED74545B, 0x70653CEF};

/// Uniform in [-1, 1).
float nextNoise(uint32_t& state) {
    // A state of zero would stay zero for good, so both seeds must be nonzero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    constexpr uint32_t scramble = 0x5F356495;
    constexpr float scale = 0x1p-22f;
    // The shift keeps the top 23 bits, which a float holds exactly: 0 gives -1, and 2^23 - 1 gives
    // 1 - 2^-22.
    return float((state * scramble) >> 9) * scale - 1.0f;
}

} // namespace

/// What the whole block shares.
struct BucketDelay::BlockSettings {
    double step; ///< seconds per bucket
    // Per bucket step, not per sample, because these filters run only when a bucket moves.
    float highCutPole, lowCutPole;
    float feedback, drive, age, width, dry, wet;
};

BucketDelay::BucketDelay() {
    setParameters({{Param::dry, 0.7f},
                   {Param::wet, 0.7f},
                   {Param::time, 0.5f},
                   {Param::feedback, 0.5f},
                   {Param::drive, 0.0f},
                   {Param::age, 0.0f},
                   {Param::width, 0.0f},
                   {Param::highCut, 0.0f},
                   {Param::lowCut, 0.0f}});
}

void BucketDelay::setParameter(ParamIndex index, float value) {
    Effect::setParameter(index, clamp01(value));
}

void BucketDelay::parameterChanged(Param name, float value) {
    // The other parameters need no work here, since each block reads them afresh.
    if (name == Param::mix)
        setDryAndWet(value);
}

double BucketDelay::delaySeconds() const {
    const float value = param(Param::time);
    if (!sync)
        return shortestSeconds + (longestSeconds - shortestSeconds) * value;
    return halvedToFit(syncedSeconds(value, tempo), longestSeconds);
}

int BucketDelay::getTailSamples() const {
    constexpr int outputFilterSamples = 45;
    return int(sampleRate * delaySeconds()) + outputFilterSamples;
}

void BucketDelay::setMaxBlockSize(int frames) {
    IEffect::setMaxBlockSize(frames);
    initialise();
}

void BucketDelay::setSampleRate(float rate) {
    IEffect::setSampleRate(rate);
    initialise();
}

void BucketDelay::initialise() {
    active = false;
    for (auto* filter : {&antiAlias, &smoothing1, &smoothing2}) {
        filter->setType(juce::dsp::StateVariableTPTFilterType::lowpass);
        filter->prepare({.sampleRate = sampleRate,
                         .maximumBlockSize = juce::uint32(std::max(maxBlockSize, 1)),
                         .numChannels = 2});
    }
    envelopeStep = envelopeRate / sampleRate;
    dcPole = fastExpf(-twoPi * dcCornerHz / sampleRate);
    wobbleStep = wobbleRate / sampleRate;
    forgetSound();
    active = true;
}

void BucketDelay::forgetSound() {
    // Fields not named here return to their defaults; the fixed seeds make the noise repeat after
    // each reset.
    for (size_t side = 0; side < channels.size(); ++side)
        channels[side] = {.random = randomSeeds[side]};
    for (auto* filter : {&antiAlias, &smoothing1, &smoothing2})
        filter->reset();
    wobbleSine = 0.0f;
    wobbleCosine = 1.0f;
}

void BucketDelay::reset() {
    Effect::reset();
    forgetSound();
}

float BucketDelay::processChannel(Channel& channel, int side, float x,
                                  const BlockSettings& settings) {
    // The compressor half of the compander, before the chip's input filter.
    channel.compressor += (std::abs(x) - channel.compressor) * envelopeStep;
    // The floor limits the gain to 10 when the follower is near zero, and keeps silence from
    // dividing by zero.
    channel.sum += antiAlias.processSample(side, x / (channel.compressor + compressorFloor));
    ++channel.count;

    // The clock moves the buckets on; each takes the average of the input since the last step.
    if (channel.phase > settings.step) {
        const float average = channel.sum / float(channel.count);
        float oldest = 0.0f;
        // The step must be above zero, or this never ends. At 48 kHz a sample lasts 20.8 µs: with
        // a 10 ms delay a step is 4.88 µs, so four or five buckets move per sample and share one
        // average; with 1 s a step is 488 µs, about every 23 samples.
        while (channel.phase > settings.step) {
            // The slot about to be overwritten was written 2048 steps ago, so it must be read
            // first.
            oldest = channel.buckets[size_t(channel.write)];
            // Feedback is taken before the saturation below, so drive colours an echo on its way
            // out and does not build up in the loop.
            channel.highCut =
                settings.highCutPole * channel.highCut +
                (1.0f - settings.highCutPole) * (settings.feedback * oldest + average);
            channel.lowCut = settings.lowCutPole * channel.lowCut +
                             (1.0f - settings.lowCutPole) * channel.highCut;
            channel.buckets[size_t(channel.write)] = channel.highCut - channel.lowCut;
            channel.write = (channel.write + 1) % numBuckets;
            // Keeping the remainder, rather than zeroing, stops the delay from drifting.
            channel.phase -= settings.step;
        }
        const float scale = 0.01f + 4.99f * settings.drive;
        const float q = oldest * scale;
        // An input of 1 leaves as 1 at any drive, while small signals gain 4.99 * drive + 1.01,
        // which is 6 at full drive.
        channel.readOut = q * (4.99f * settings.drive + 1.01f) / ((std::abs(q) + 1.0f) * scale);
        // The old average counts as the first input of the next one: 0.5 followed by 0.2 and 0.2
        // gives 0.3.
        channel.sum = average;
        channel.count = 1;
    }

    // The read-out stage bends and hisses, then the output filters smooth the steps.
    const float y = limit(channel.readOut, -largestReadOut, largestReadOut);
    const float hiss = nextNoise(channel.random) * (0.009f * settings.age + 0.001f);
    const float bent = y + 0.0625f + (-0.03125f * y - 0.006024096f) * y * y + hiss;
    const float smoothed = smoothing2.processSample(side, smoothing1.processSample(side, bent));

    channel.expander += (std::abs(smoothed) - channel.expander) * envelopeStep;
    const float expanded = channel.expander * smoothed;
    // Tracks the offset that the bend adds, 0.0625 even in silence, so that the return can
    // subtract it.
    channel.dc = dcPole * channel.dc + (1.0f - dcPole) * expanded;

    const float jitter = nextNoise(channel.random) * settings.age * 0.5f;
    const float wobble = (side == 0 ? wobbleSine : wobbleCosine) * 0.5f + 0.5f;
    // Wobble runs from 0 to 1, so it only speeds the clock up, by 2% at most; jitter goes both
    // ways, up to half at full age.
    channel.phase += (1.0f + jitter + wobble * settings.width * 0.02f) / sampleRate;

    return x * settings.dry + (expanded - channel.dc) * settings.wet;
}

void BucketDelay::process(StereoBlock block) {
    if (!active)
        return;

    const double seconds = delaySeconds();
    const BlockSettings settings{
        .step = seconds / numBuckets,
        .highCutPole =
            fastExpf(-twoPi * tenOctavesToHz(param(Param::highCut)) * float(seconds / numBuckets)),
        .lowCutPole =
            fastExpf(-twoPi * tenOctavesToHz(param(Param::lowCut)) * float(seconds / numBuckets)),
        .feedback = mostFeedback * param(Param::feedback),
        .drive = param(Param::drive),
        .age = param(Param::age),
        .width = param(Param::width),
        .dry = param(Param::dry),
        .wet = param(Param::wet),
    };
    // Half the bucket rate, the highest pitch the buckets can carry: 1024 Hz at 1 s, while 10 ms
    // would give 102400 Hz and is held to 12000.
    const float antiAliasHz =
        limit(float(numBuckets / 2 / seconds), lowestAntiAliasHz, highestAntiAliasHz);
    for (auto* filter : {&antiAlias, &smoothing1, &smoothing2})
        filter->setCutoffFrequency(antiAliasHz);

    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        // Left 1 and right 0 become 1 and 1 at width 0, 1 and 1/3 at 0.5, and stay 1 and 0 at 1.
        // The dry path carries this too.
        const float sum = x.left + x.right, difference = (x.left - x.right) * settings.width;
        const float norm = 1.0f / (settings.width + 1.0f);
        const Stereo widened{(sum + difference) * norm, (sum - difference) * norm};
        block.setFrame(i, {processChannel(channels[0], 0, widened.left, settings),
                           processChannel(channels[1], 1, widened.right, settings)});

        // The sine must use the cosine just updated; with the old one the swing would grow with
        // every sample.
        wobbleCosine -= wobbleSine * wobbleStep;
        wobbleSine += wobbleCosine * wobbleStep;
    }
}

} // namespace Kivo::fx
