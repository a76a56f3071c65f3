#include "engine/sound/voices/VoiceRenderer.h"

#include "dsp/core/Gain.h"
#include "dsp/core/MixLaws.h"
#include "dsp/core/Smoother.h"

namespace Kivo {
namespace {

constexpr float inaudibleGain = 1.0f / 32768.0f;
constexpr int onsetTicks = 5;
/// A voice first sounds in the sub-block after the tick that started it.
constexpr int firstSoundingAge = 1;

/// Adds `source` along a gain that moves `step` of the way to `target` with every sample, but no
/// faster than a straight line that arrives after `lineLength` samples, or at the end of the
/// block when that is longer.
float renderAlongLine(std::span<float> destination, std::span<const float> source, float gain,
                      float step, float target, float lineLength) {
    const float stride = (target - gain) / std::max(lineLength, float(source.size()));
    float line = gain;
    for (size_t i = 0; i < source.size(); ++i) {
        destination[i] += source[i] * gain;
        line += stride;
        gain = std::min(gain + (target - gain) * step, line);
    }
    return gain;
}

/// At its onset a note rises as fast as the "declick" knob allows: at 0 within one sample. Later
/// in the onset the rising envelope moves its target with every tick, and a jump to each one
/// would step the sound once a millisecond, so those rises are spread across a tick, also when a
/// host block cuts the tick's sub-block in two.
void amplify(MoraVoice& voice, int8_t declick, float tickLength, StereoBlock source,
             StereoBlock bus) {
    for (size_t side = 0; side < voice.gain.size(); ++side) {
        float& gain = voice.gain[side];
        const float target = voice.gainTarget[side];
        const bool rising = voice.age < onsetTicks && gain <= target;
        const float step =
            rising ? interpolateLinear(1.0f, defaultGlideStep, clamp01(normalised(declick)))
                   : defaultGlideStep;
        const auto into = bus.channels()[side];
        const auto from = source.channels()[side];
        gain = rising && voice.age > firstSoundingAge && target - gain >= gainTolerance
                   ? renderAlongLine(into, from, gain, step, target, tickLength)
                   : renderVoiceToOutput(into, from, gain, step, target);
    }
}

} // namespace

void VoiceRenderer::render(int numFrames) {
    const auto& pool = context.framework.voices();
    WorkBlock scratch;
    generatorCount = 0;

    for (size_t position = 0; position < pool.active().size();) {
        auto& voice = *pool.active()[position];
        const auto& record = voices.recordOf(voice);
        if (record.startDelay > 0 || renderVoice(voice, record, scratch.stereo(numFrames)))
            ++position;
        else
            voices.freeVoice(voice);
    }
    lastGeneratorCount = generatorCount;
}

/// False when the voice has ended.
bool VoiceRenderer::renderVoice(MoraVoice& voice, const VoiceRecord& record, StereoBlock block) {
    block.clear();
    if (!renderGenerators(voice, record, block))
        return false;

    Layer& layer = *record.layer;
    filter(layer, voice.number, block);
    layer.distortion.process(block, voice.number);
    const float tickLength = context.framework.getSampleRate() / context.framework.getTickRate();
    amplify(voice, layer.record.amp.declick, tickLength, block, layer.bus.open(block.size()));

    const bool isEnding = voice.fading || !layer.ampEnvelope.isVoiceActive(voice.number);
    return !isEnding || std::ranges::max(voice.gain) >= inaudibleGain;
}

/// False when no oscillator has anything left to play.
bool VoiceRenderer::renderGenerators(const MoraVoice& voice, const VoiceRecord& record,
                                     StereoBlock block) {
    bool sounds = false;
    for (const int slot : record.playingSlots()) {
        if (voice.age < context.preset.oscillators[size_t(slot)].delay) {
            sounds = true;
            continue;
        }

        const auto generators = slots[slot].generators.all();
        const size_t count =
            std::min<size_t>(generators.size(), record.octaveSlots.contains(slot) ? 2 : 1);
        for (size_t instance = 0; instance < count; ++instance) {
            if (record.oscillators[size_t(slot)][instance].gain != 0.0f &&
                generators[instance]->isVoiceActive(voice.number)) {
                generators[instance]->process(block, voice.number);
                ++generatorCount;
                sounds = true;
            }
        }
    }
    return sounds;
}

void VoiceRenderer::filter(Layer& layer, int voice, StereoBlock block) const {
    const auto& [first, second] = layer.record.filters;
    if (first.enabled && second.enabled && layer.record.filterRouting.parallel)
        return filterInParallel(layer, voice, block);

    if (first.enabled)
        layer.filters[0].module.process(block, voice);
    if (second.enabled)
        layer.filters[1].module.process(block, voice);
}

void VoiceRenderer::filterInParallel(Layer& layer, int voice, StereoBlock block) const {
    WorkBlock scratch;
    const auto copy = scratch.stereo(block.size());
    std::ranges::copy(block.left, copy.left.begin());
    std::ranges::copy(block.right, copy.right.begin());

    auto& [first, second] = layer.filters;
    first.module.process(block, voice);
    second.module.process(copy, voice);

    const VoiceModulation modulation(context.modulation, layer.index, voice);
    const auto [firstShare, secondShare] = equalPowerMix(
        clamp01(normalised(layer.record.filterRouting.mix) + modulation[LayerDest::filterMix]));
    for (size_t side = 0; side < first.parallelGain.size(); ++side) {
        const auto channel = block.channels()[side];
        first.parallelGain[side] =
            applyGainRamp(channel, first.parallelGain[side], defaultGlideStep, firstShare);
        second.parallelGain[side] =
            renderVoiceToOutput(channel, copy.channels()[side], second.parallelGain[side],
                                defaultGlideStep, secondShare);
    }
}

} // namespace Kivo
