/*
 * Plays a flanger: for each frame it advances one oscillator, shapes it separately for left and
 * right, and lets delayed read a swept tap and write the input back with feedback. Both channels
 * share the write index, the smoothed delays and the gains, so these move once per frame, outside
 * delayed. prepare sets loopLength, which the allocating and taking methods size or check the
 * lines by. Lines are either allocated in place or made elsewhere and swapped in, and without them
 * process leaves the block unchanged.
 */
#include "dsp/effects/inserts/modulation/choruses/Flanger.h"

#include <new>

using namespace Kivo;

namespace {

constexpr float loopSeconds = 0.07f;
constexpr float longestSweepSeconds = 0.05f;
constexpr float longestOffsetSeconds = 0.02f;
constexpr float largestFeedback = 0.95f;
constexpr float feedbackCurve = 0.4f;
constexpr float sweepRadiansPerSecond = 31.415926f; ///< at full rate
constexpr int tailMilliseconds = 70;

constexpr auto defaultParameters = VFX_Flanger::byName({
    {FlangerParam::sweep, 0.2f},
    {FlangerParam::offset, 0.005f},
    {FlangerParam::feedback, 0.17f},
    {FlangerParam::tone, 0.531f},
    {FlangerParam::rate, 0.016f},
    {FlangerParam::shape, 0.99f},
    {FlangerParam::stereoPhase, 0.5f},
    {FlangerParam::mix, 0.725f},
    {FlangerParam::pan, 0.5f},
    {FlangerParam::width, 1.0f},
});

} // namespace

VFX_Flanger::VFX_Flanger() : FX(defaultParameters) {}

int VFX_Flanger::getTailSamples() const {
    // Multiplying before dividing keeps whole samples: 44100 gives 3087. The figure matches
    // loopSeconds, so the two must change together.
    return defaultTailSamples + int(sampleRate) * tailMilliseconds / 1000;
}

bool VFX_Flanger::allocateBuffers() {
    const int length = loopLength + 1;
    if (length != allocatedLength || !channels[0].line) {
        freeBuffers();
        for (auto& channel : channels)
            if (!(channel.line =
                      std::unique_ptr<float[]>(new (std::nothrow) float[size_t(length)]))) {
                // One failure frees both lines, so the channels hold lines together or not at all.
                // That is why other methods test only the first channel.
                freeBuffers();
                return false;
            }
        allocatedLength = length;
    }
    // Lines allocated above hold indeterminate values until this fills them; makeBuffers zeroes
    // its own instead.
    clearBuffers();
    return true;
}

EffectMemoryPtr VFX_Flanger::makeBuffers() const {
    Lines made{.length = loopLength + 1};
    for (auto& line : made.lines)
        if (!(line = std::unique_ptr<float[]>(new (std::nothrow) float[size_t(made.length)]())))
            return nullptr;
    return MemoryOf<Lines>::wrap(std::move(made));
}

void VFX_Flanger::swapLines(Lines& other) {
    for (size_t i = 0; i < channels.size(); ++i)
        std::swap(channels[i].line, other.lines[i]);
    // The length travels with the pointers, so allocatedLength describes the lines held.
    std::swap(allocatedLength, other.length);
}

bool VFX_Flanger::takeBuffers(EffectMemoryPtr& memory, EffectMemoryPtr& shell) {
    bool swapped = false;
    const bool taken = MemoryOf<Lines>::take(memory, shell, [&](Lines& made) {
        // Lines made for another rate, or while some are held, are not taken up.
        if (made.length == loopLength + 1 && !channels[0].line) {
            swapLines(made);
            swapped = true;
        }
    });
    // The lines were handed over but refused, so they go back to the caller through memory.
    if (taken && !swapped)
        memory = std::move(shell);
    if (!swapped)
        return false;
    // The lines come silent.
    for (auto& channel : channels)
        channel.tone = 0.0f;
    writeIndex = 0;
    return true;
}

EffectMemoryPtr VFX_Flanger::giveBackBuffers(EffectMemoryPtr& shell) {
    return MemoryOf<Lines>::giveBack(shell, [this](Lines& held) { swapLines(held); });
}

void VFX_Flanger::freeBuffers() {
    for (auto& channel : channels)
        channel.line.reset();
    allocatedLength = 0;
}

void VFX_Flanger::clearBuffers() {
    for (auto& channel : channels) {
        if (channel.line)
            std::fill_n(channel.line.get(), allocatedLength, 0.0f);
        channel.tone = 0.0f;
    }
    writeIndex = 0;
}

void VFX_Flanger::prepare() {
    // This comes first because allocateBuffers sizes the lines by it.
    loopLength = std::max(1, int(loopSeconds * sampleRate));
    // A new rate that needs longer lines arrives while the effect is prepared, not played.
    if (channels[0].line && loopLength + 1 != allocatedLength)
        allocateBuffers();
    clearBuffers();
    lfoPhase = 0.0f;
    for (auto* glide : {&sweep, &offset, &dryGain, &wetGain})
        glide->setSampleRate(sampleRate, FXSmoother::slowMs);
    image.setSampleRate(sampleRate);
    // These four turn the sample rate into samples, coefficients or increments, so they are worked
    // out again for the new rate.
    for (const auto name : {Param::sweep, Param::offset, Param::tone, Param::rate})
        parameterChanged(name, param(name));
}

void VFX_Flanger::snapSmoothers() {
    sweep.current = sweep.target = sweepTarget;
    offset.current = offset.target = offsetTarget;
    for (auto* glide : {&dryGain, &wetGain})
        glide->snap();
    image.snap();
}

void VFX_Flanger::parameterChanged(Param name, float v) {
    switch (name) {
    case Param::sweep:
        sweepTarget = std::floor(clamp01(v) * longestSweepSeconds * sampleRate);
        sweep.target = sweepTarget;
        break;
    case Param::offset:
        offsetTarget = std::floor(clamp01(v) * longestOffsetSeconds * sampleRate);
        offset.target = offsetTarget;
        break;
    case Param::feedback: {
        // The written sample is inverted, so positive settings give the hollow, negative sound.
        const float amount = largestFeedback * fastPowf(std::min(std::abs(v), 1.0f), feedbackCurve);
        feedback = v >= 0.0f ? -amount : amount;
        feedbackSign = v >= 0.0f ? -1.0f : 1.0f;
        break;
    }
    case Param::tone:
        tone = TonePole::at(v, sampleRate);
        break;
    case Param::rate:
        // Full rate is 5 cycles per second, but sweepShape takes the sine's magnitude, so the
        // delay sweeps ten times.
        lfoIncrement = invSampleRate * v * sweepRadiansPerSecond;
        break;
    case Param::shape:
        // The exponent runs from 0.1 to 1. At 0 the shape would be 1 everywhere and the sweep
        // would stand still.
        lfoExponent = v * 0.9f + 0.1f;
        break;
    case Param::stereoPhase: {
        const float degrees = v * 360.0f - 180.0f;
        // The cube gives fine control near the middle: 0.75 means 90 degrees, but shifts by only
        // an eighth of a quarter turn. copysign restores the side that abs drops.
        phaseOffset = std::copysign(halfPi * cubed(std::abs(degrees) / 180.0f), degrees);
        break;
    }
    case Param::mix:
        dryGain.target = std::cos(v * halfPi);
        wetGain.target = std::sin(v * halfPi);
        break;
    case Param::pan:
        image.setPan(v);
        break;
    case Param::width:
        image.setWidth(v);
        break;
    case Param::count:
        break;
    }
}

/// 1 where the sine crosses zero, 0 at its peaks; the exponent sets how long it dwells near 0.
float VFX_Flanger::sweepShape(float phase) const {
    // The max keeps the base from going negative should the approximate sine pass 1.
    return fastPowf(std::max(1.0f - std::abs(fastSinf(phase)), 0.0f), lfoExponent);
}

float VFX_Flanger::delayed(Channel& channel, float x, float sweepShare) {
    float* line = channel.line.get();
    // With a write index of 10, offset 4, sweep 480 and a share of 1, the position is 10 - 242 - 1
    // = -233, which wraps to 3127 in a loop of 3360. The last 1 keeps the tap off the slot not yet
    // written in this frame.
    float position =
        float(writeIndex) - 0.5f * (offset.current + sweepShare * sweep.current) - 1.0f;
    if (position < 0.0f)
        position += float(loopLength);
    // A tiny negative position can round to exactly loopLength after wrapping, so the index is
    // clamped.
    const int index = std::clamp(int(position), 0, loopLength - 1);
    const int next = index + 1 < loopLength ? index + 1 : 0;
    const float f = position - std::floor(position);
    const float tap = line[next] * f + (1.0f - f) * line[index];
    line[writeIndex] = -(feedback * tap + x);
    // The tone filter acts on the output only; the feedback takes the unfiltered tap. For settings
    // from 0 up, an input stored as -x leaves as +x.
    return feedbackSign * wetGain.current * tone.lowPass(channel.tone, tap);
}

void VFX_Flanger::process(StereoBlock block) {
    if (!channels[0].line)
        return;
    for (int i = 0; i < block.size(); ++i) {
        lfoPhase += lfoIncrement;
        if (lfoPhase >= twoPi)
            lfoPhase -= twoPi;
        const float shapeLeft = sweepShape(lfoPhase);
        const float shapeRight = sweepShape(lfoPhase + phaseOffset);
        for (auto* glide : {&sweep, &offset, &dryGain, &wetGain})
            glide->next();
        image.next();

        const Stereo x = block.frame(i);
        const Stereo wet{delayed(channels[0], x.left, shapeLeft),
                         delayed(channels[1], x.right, shapeRight)};
        // Both channels have written at this index by now, so it can move on.
        if (++writeIndex >= loopLength)
            writeIndex = 0;
        block.setFrame(i, x * dryGain.current + image.place(wet));
    }
}
