/*
 * Takes a copy of the reverb's output, limits its band, transposes and choruses it, and queues it
 * at a level no higher than it came in with. `addFeedback` later takes frames from that queue into
 * the reverb's input. The queue's size relies on the two being called in turn with blocks of equal
 * length.
 */
#include "dsp/effects/reverb/shimmer/SpectralPitchShifter.h"

#include "dsp/core/Gain.h"
#include "dsp/core/ScratchBlock.h"

namespace Kivo {
namespace {

constexpr float dcCornerHz = 10.0f, lowCutHz = 200.0f, highCutHz = 12000.0f;
constexpr float attackMs = 10.0f, releaseMs = 1000.0f;
constexpr float gainOfEachOfTwoVoices = 0.45f;

/// With a long decay and a small interval the loop gains level on every pass. This stops it.
constexpr float loudestFeedback = 1.0f;

constexpr int chorusFeedbackLeft = 268, chorusFeedbackRight = 422; ///< samples
constexpr double chorusGainPerSample = 0.99;
constexpr float chorusDamping = 0.26f;
constexpr Stereo chorusHz{0.77019805f, 1.105374f}, chorusSweep{43.0f, 59.0f};

} // namespace

void SpectralPitchShifter::Voice::process(StereoBlock block, Stereo ratios) {
    left.process(block.left, ratios.left);
    right.process(block.right, ratios.right);
}

SpectralPitchShifter::SpectralPitchShifter(float voiceGain)
    : voiceGain(voiceGain), dcBlocker(dcCornerHz, referenceRate), chorus(chorusFeedbackRight) {
    lowCut.setCorner(lowCutHz, referenceRate);
    highCut.setCorner(highCutHz, referenceRate);
    inputLevel = outputLevel = {.attack = decayCoefficient(attackMs, referenceRate),
                                .release = decayCoefficient(releaseMs, referenceRate)};

    chorus.setFeedbackDelays(chorusFeedbackLeft, chorusFeedbackRight);
    chorus.setFeedbackDecay(chorusGainPerSample);
    chorus.setDamping(chorusDamping);
    chorus.setSweep(chorusHz, chorusSweep);
}

void SpectralPitchShifter::setEnabled(bool on) {
    // Only the step from off to on clears, so repeating the call does not cut the tail.
    if (on && !enabled)
        clear();
    enabled = on;
}

void SpectralPitchShifter::setInterval(float semitones) {
    ratio = fastExp2f(semitones / 12.0f);
}

void SpectralPitchShifter::clear() {
    dcBlocker.reset();
    lowCut.reset();
    highCut.reset();
    inputLevel.level = outputLevel.level = 0.0f;
    for (auto* voice : {&firstVoice, &secondVoice}) {
        voice->left.clear();
        voice->right.clear();
    }
    chorus.clear();
    // The queue's memory may keep its old frames, for reads reach back no further than `queued`.
    queued = 0;
}

void SpectralPitchShifter::addFeedback(StereoBlock block) {
    if (queued < queueReserve)
        return;
    // `queued` is also the distance back to the oldest frame not yet taken: with 70 waiting, the
    // reads go 70, 69, 68 and so on.
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, block.frame(i) + queue.read(queued--) * feedback);
}

void SpectralPitchShifter::process(StereoBlock output) {
    if (!enabled)
        return;

    ScratchBlock block(output);
    bandLimit(block);
    transpose(block);
    chorus.process(block);

    const float gain = matchingGain(block);
    for (int i = 0; i < block.size(); ++i)
        queue.write(block.frame(i) * gain);
    queued += block.size();
}

void SpectralPitchShifter::bandLimit(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, dcBlocker.process(block.frame(i)));
    // Measured before the two cuts and the voices, so that `matchingGain` compares with the level
    // that came in.
    for (const auto channel : block.channels())
        for (const float x : channel)
            inputLevel.process(x);
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, highCut.lowPass(lowCut.highPass(block.frame(i))));
}

void SpectralPitchShifter::transpose(StereoBlock block) {
    if (ratio == 1.0f || mode < Mode::single || mode > Mode::both)
        return;

    for (const auto channel : block.channels())
        applyGain(channel, voiceGain);

    const float inversion = 1.0f / ratio;
    if (mode != Mode::both) {
        firstVoice.process(block, {ratio, mode == Mode::split ? inversion : ratio});
        return;
    }

    // Copied before the first voice runs, since that one overwrites `block` in place.
    ScratchBlock inverted(block);
    firstVoice.process(block, ratio);
    secondVoice.process(inverted, inversion);
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, (block.frame(i) + inverted.frame(i)) * gainOfEachOfTwoVoices);
}

/// Never above 1: the result is only turned down, to the level that came in.
float SpectralPitchShifter::matchingGain(StereoBlock block) {
    for (const float x : block.left)
        outputLevel.process(x);
    // An input level of 0.5 against an output of 0.8 gives a gain of 0.625; an input of 1.4 counts
    // as 1. In silence neither level exceeds the other, so nothing is divided by 0.
    const float allowed = std::min(inputLevel.level, loudestFeedback);
    return outputLevel.level > allowed ? allowed / outputLevel.level : 1.0f;
}

} // namespace Kivo
