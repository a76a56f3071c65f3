/*
 * Mixes the layers' buses down to the output. Each audible layer is added either to its effect
 * group's bus or straight to the output; then the enabled groups run and add their results. The
 * subsonic cut and the main group's chain come last, so they work on the whole sum. Layer and
 * group buses are closed in every block, whether or not they were heard.
 */
#include "engine/sound/Mixer.h"

#include "dsp/core/Gain.h"

namespace Kivo {
namespace {

void add(StereoBlock destination, StereoBlock source) {
    addWithGain(destination.left, source.left, 1.0f);
    addWithGain(destination.right, source.right, 1.0f);
}

} // namespace

Mixer::Mixer(SoundContext& context, Layers& layers, FXGroups& groups)
    : context(context), layers(layers), groups(groups) {
    context.framework.addEffect(subsonicCut);
}

void Mixer::process(StereoBlock output) {
    routeLayers(output);
    for (int group = 0; group < mainFxGroup; ++group) {
        if (context.preset.fxGroups[size_t(group)].properties.enabled)
            runGroup(group, output);
        // Closed for a disabled group too, since layers may have fed it; what they sent there is
        // not heard.
        groupBuses[size_t(group)].close();
    }

    subsonicCut.process(output);
    if (!context.preset.mainGroup().chain.properties.bypass)
        groups[mainFxGroup].effects.process(output, context.framework.getTempo());
}

void Mixer::routeLayers(StereoBlock output) {
    const uint32_t soloMask = context.preset.properties.layerSoloMask;
    const auto isSoloed = [&](const Layer& layer) {
        // Bit n stands for layer n, so a mask of 5 solos layers 0 and 2. A disabled layer does not
        // count: if it alone is soloed, the others play on.
        return (soloMask >> layer.index & 1) != 0 && layer.record.properties.enabled;
    };
    const bool anySoloed = soloMask != 0 && std::ranges::any_of(layers, isSoloed);
    // Read once, so that all layers of a block are treated alike.
    const bool metered = metering;

    for (auto& layer : layers) {
        const auto& properties = layer.record.properties;
        // While a solo is on, mute is not looked at, so a soloed layer sounds even if muted.
        if (layer.bus.isUsed() && properties.enabled &&
            (anySoloed ? isSoloed(layer) : !properties.mute)) {
            const auto group = layer.fxGroup();
            add(group ? groupBuses[size_t(*group)].open(output.size()) : output,
                layer.bus.open(output.size()));
        }
        // Has to come before the bus is closed. It does not depend on mute or solo, so a silenced
        // layer still shows its level.
        if (metered)
            meter(layer, output.size());
        layer.bus.close();
    }
}

void Mixer::meter(Layer& layer, int numFrames) {
    if (layer.bus.isUsed() && layer.record.properties.enabled) {
        layer.peaks.raiseTo(layer.bus.open(numFrames));
        layer.scope.push(layer.bus.open(numFrames));
    } else {
        layer.peaks = {};
        // Silence is pushed so that the scope moves on instead of holding its last picture.
        layer.scope.pushSilence(numFrames);
    }
}

void Mixer::runGroup(int group, StereoBlock output) {
    const auto bus = groupBuses[size_t(group)].open(output.size());
    const bool bypassed = context.preset.fxGroups[size_t(group)].chain.properties.bypass != 0;
    // The dry signal has to be added before the chain runs, because the chain works on the bus in
    // place.
    if (bypassed)
        add(output, bus);

    // A bypassed chain runs on unheard, so that it is in step when it comes back.
    const bool awake = groups[size_t(group)].effects.process(bus, context.framework.getTempo());
    if (awake && !bypassed)
        add(output, bus);
}

float Mixer::masterGain(bool followsVolumeAndExpression) const {
    const float level = normalised(context.preset.properties.outputLevel);
    const auto boost =
        std::clamp(context.instance.sound.outputGain, OutputGain::minus6dB, OutputGain::plus6dB);
    // The level acts squared: 0.5 gives 2 * 0.25 = 0.5 before the boost. Each step of the boost
    // doubles the gain, which is about 6 dB, and the clamp above keeps a stray setting out of the
    // shift.
    const float gain = 2.0f * level * level * float(1 << int(boost));
    if (!followsVolumeAndExpression)
        return gain;

    const auto& controllers = context.framework.channel(0).controllers;
    return gain * controllers[Controller::volume] * controllers[Controller::expression];
}

} // namespace Kivo
