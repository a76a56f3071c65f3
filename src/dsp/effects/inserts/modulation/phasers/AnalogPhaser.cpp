/*
 * Splits the work between a control tick and the samples. Every `interval` samples `controlTick`
 * derives the sweep's position and has `aim` set coefficient ramps and a peak filter for both
 * sides; between ticks `process` advances the ramps and glides and passes each side through
 * `runBlocks`. Parameter changes write glide targets or plain values that the next tick picks up.
 * Many of these values contain the sample rate, so `prepare` derives them again.
 */
#include "dsp/effects/inserts/modulation/phasers/AnalogPhaser.h"

using namespace Kivo;

namespace {

constexpr float tickSeconds = 0.001f;
constexpr float lowestStageHz = 500.0f;
constexpr float frequencyScale = 29.472252f; ///< its cube is 25600
constexpr float manualDepthHz = 25600.0f;
constexpr float sweepScale = 160.0f;
constexpr float manualRate = 0.4f; ///< phase units per second
constexpr float largestFeedback = 0.8f;
constexpr float peakRangeDecibels = 18.0f; ///< either way
constexpr float largestStageCoefficient = 0.999f;

constexpr auto defaultParameters = VFX_Phaser::byName({
    {AnalogPhaserParam::blocks, 1.0f},
    {AnalogPhaserParam::frequency, 0.288f},
    {AnalogPhaserParam::sweep, 0.75f},
    {AnalogPhaserParam::spread, 0.0f},
    {AnalogPhaserParam::feedback, 0.5f},
    {AnalogPhaserParam::peakGain, 0.645f},
    {AnalogPhaserParam::peakQ, 0.495f},
    {AnalogPhaserParam::lfoRate, 0.02f},
    {AnalogPhaserParam::lfoCurve, 0.3945f},
    {AnalogPhaserParam::stereoOffset, 0.0f},
    {AnalogPhaserParam::pan, 0.5f},
    {AnalogPhaserParam::width, 1.0f},
    {AnalogPhaserParam::mix, 0.35f},
});

} // namespace

VFX_Phaser::VFX_Phaser() : FX(defaultParameters) {}

void VFX_Phaser::prepare() {
    interval = std::max(1, int(sampleRate * tickSeconds));
    // Zero makes the first sample run a control tick, which the cleared channels need to get their
    // ramps and peak filter.
    countdown = 0;
    lfoPhase = 0.0f;
    channels = {};
    for (auto* glide : {&feedback, &offset, &dry, &wet})
        glide->setSampleRate(sampleRate, FXSmoother::slowMs);
    image.setSampleRate(sampleRate);
    manualDepth = manualDepthHz * invSampleRate;
    updateFrequencies();
    // The LFO's step per sample contains the sample rate, so it is worked out again from the
    // stored parameter.
    parameterChanged(Param::lfoRate, param(Param::lfoRate));
}

void VFX_Phaser::snapSmoothers() {
    for (auto* glide : {&feedback, &offset, &dry, &wet})
        glide->snap();
    image.snap();
}

void VFX_Phaser::updateFrequencies() {
    const float frequency = param(Param::frequency), spread = param(Param::spread) + 1.0f;
    // Spread runs from 1 to 2 here. At 1 the divisor is 1 and both bases coincide; at 2, `r` is
    // about 0.677, which lowers the low base while the high one rises.
    const float r = 1.0f / (spread * 0.47619048f + 0.52380955f);
    const float low = cubed(frequency * r * frequencyScale) + lowestStageHz;
    const float high = cubed(spread * frequency * r * frequencyScale) + lowestStageHz;
    // For a small angle w in radians per sample, a first-order all-pass that turns by 90 degrees
    // at w has a coefficient near w - 1, hence the -1. With frequency 0.288 and no spread, both
    // bases are about 1111 / 48000 - 1 = -0.977 at 48 kHz.
    baseLow = low * invSampleRate - 1.0f;
    baseHigh = high * invSampleRate - 1.0f;
    sweepDepth = squared(param(Param::sweep) * sweepScale * r) * invSampleRate;
    // The sweep control has two roles: it sets the depth while the LFO runs, and the fixed
    // position when the rate is zero.
    manualPosition = param(Param::sweep);
}

void VFX_Phaser::parameterChanged(Param name, float v) {
    switch (name) {
    case Param::blocks:
        // 0 gives one block, 0.5 two and 1 three. The limit also keeps the loop in `runBlocks`
        // within its arrays.
        blocks = int(limit(std::round(2.0f * v + 1.0f), 1.0f, float(maxBlocks)));
        break;
    case Param::frequency:
    case Param::sweep:
    case Param::spread:
        updateFrequencies();
        break;
    case Param::feedback:
        feedback.target = (2.0f * v - 1.0f) * largestFeedback;
        break;
    case Param::peakGain:
        peakGainDecibels = (2.0f * v - 1.0f) * peakRangeDecibels;
        break;
    case Param::peakQ:
        peakQ = 4.0f * v + 1.0f;
        break;
    case Param::lfoRate:
        // Exactly zero stops the sweep and hands its position to the sweep control. Other values
        // give 20 v phase units per second; as a cycle spans 2 units, 0.02 means 0.2 Hz. Values
        // under 0.0001 run at a floor of 0.002 units per second.
        manual = v == 0.0f;
        if (manual)
            lfoIncrement = manualRate * invSampleRate;
        else
            lfoIncrement = (v * 10.0f >= 0.001f ? 20.0f * v : 0.002f) * invSampleRate;
        break;
    case Param::lfoCurve:
        lfoExponent = 1.9f * v + 0.1f;
        break;
    case Param::stereoOffset:
        offset.target = 2.0f * v;
        break;
    case Param::pan:
        image.setPan(v);
        break;
    case Param::width:
        image.setWidth(v);
        break;
    case Param::mix:
        dry.target = 1.0f - v;
        // Wet rises faster than dry falls: at 0.35 dry is 0.65 and wet 0.5775, and at 1 they are 0
        // and 1.
        wet.target = (2.0f - v) * v;
        break;
    case Param::count:
        break;
    }
}

/// Sets the side's stage coefficients ramping towards the sweep's position, and tunes its peak
/// between them.
void VFX_Phaser::aim(Channel& channel, float position, float depth) {
    // Squaring folds the phase -1..1 into 1..0..1, so the sweep goes down and up once a cycle and
    // does not jump where the phase wraps. The exponent, 0.1 to 2, then bends its curve.
    const float swept = fastPowf(squared(position), lfoExponent) * depth;
    const auto target = [&](float base) {
        // A magnitude below 1 keeps the pole of the recursive stage inside the unit circle; at 1
        // or more it would not decay.
        return limit(swept + base, -largestStageCoefficient, largestStageCoefficient);
    };
    const float low = target(baseLow), high = target(baseHigh);
    const float perSample = 1.0f / float(interval);
    // The step starts from where the ramp stands now, so rounding errors of the previous interval
    // are not carried along.
    channel.sweep.lowIncrement = (low - channel.sweep.low) * perSample;
    channel.sweep.highIncrement = (high - channel.sweep.high) * perSample;

    // The mean of the two unlimited coefficients plus 1 undoes the w - 1 form and gives the angle
    // midway between the stage pairs. The peak filter takes its new tuning in one step per tick,
    // while its state carries on.
    const double radians = (2.0 * swept + baseLow + baseHigh) * 0.5 + 1.0;
    const double amplitude = std::pow(10.0, peakGainDecibels * 0.05);
    channel.peak = BiquadDesign(radians).withQ(peakQ).peak(amplitude);
}

void VFX_Phaser::controlTick() {
    float depth = sweepDepth, position = manualPosition;
    if (!manual) {
        // The phase may pass 1 slightly between ticks, as it is wrapped here and not per sample:
        // 1.003 becomes -0.997.
        if (lfoPhase > 1.0f)
            lfoPhase -= 2.0f;
        position = lfoPhase;
    } else {
        depth = manualDepth;
    }
    aim(channels[0], position, depth);

    // The offset runs from 0 to 2, a whole cycle. With position 0.5 and offset 1 the right side
    // lands on 1.5, wrapped to -0.5.
    float right = offset.current + position;
    if (right > 1.0f)
        right -= 2.0f;
    aim(channels[1], right, depth);

    // A boost is partly taken back, by nine tenths of its decibels: +5.22 dB is followed by about
    // -4.7 dB. Cuts are left as they are.
    levelCompensation = peakGainDecibels > 0.0f ? decibelsToGain(peakGainDecibels * -0.9f) : 1.0f;
}

float VFX_Phaser::runBlocks(Channel& channel, float x) {
    float input = x + feedback.current * channel.outputs[0];
    float output = 0.0f;
    for (int b = 0; b < blocks; ++b) {
        // Later blocks take the previous block's output and input, mixed by wet and dry, plus
        // their own feedback. `outputs[b]` still holds the last sample's value here, because it is
        // overwritten after the stages have run.
        if (b > 0)
            input = feedback.current * channel.outputs[size_t(b)] + wet.current * output +
                    dry.current * input;
        float u = input;
        auto& stages = channel.stages[size_t(b)];
        for (int s = 0; s < stagesPerBlock; ++s) {
            // The first two stages share the low coefficient and the last two the high one, so
            // spread pulls the pairs apart.
            const float c = s < 2 ? channel.sweep.low : channel.sweep.high;
            const float y = c * u + stages[size_t(s)];
            stages[size_t(s)] = u - c * y;
            u = y;
        }
        output = channel.outputs[size_t(b)] = u;
    }
    return channel.peakState.process(output, channel.peak) * levelCompensation * wet.current;
}

void VFX_Phaser::process(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        if (countdown < 1) {
            countdown = interval;
            controlTick();
        }
        --countdown;
        lfoPhase += lfoIncrement;
        for (auto* glide : {&feedback, &offset, &dry, &wet})
            glide->next();
        image.next();
        for (auto& channel : channels) {
            // Stepping before filtering makes the ramps arrive at their targets on the last sample
            // before the next tick.
            channel.sweep.low += channel.sweep.lowIncrement;
            channel.sweep.high += channel.sweep.highIncrement;
        }

        const Stereo x = block.frame(i);
        const Stereo shifted{runBlocks(channels[0], x.left), runBlocks(channels[1], x.right)};
        // The dry signal joins after `place`, so pan and width act on the phased signal alone.
        block.setFrame(i, image.place(shifted) + x * dry.current);
    }
}
