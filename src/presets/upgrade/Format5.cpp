/*
 * Converts a preset image in place to version 5, mostly by moving meaning out of source names and
 * numbers into separate switches and by rescaling stored values. upgradeToVersion5 fixes the order
 * of the steps: the envelope check looks for names such as "biEnv1", which moveBipolarIntoSwitches
 * replaces, so it has to come first. Several steps invert or rescale what they find, so an image
 * may pass through only once.
 */
#include "model/preset/Queries.h"
#include "modulation/Sources.h"
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/FieldEdits.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

// Finding a source in this table is also what marks its route as bipolar, see renameBipolarSource.
constexpr Renaming bipolarSources[] = {
    {"biLFO1", "LFO1"},   {"biLFO2", "LFO2"}, {"biStep1", "step1"},
    {"biStep2", "step2"}, {"biEnv1", "env1"}, {"biEnv2", "env2"},
    {"biEnv3", "env3"},   {"biEnv4", "env4"}, {"biKey", "key"},
};

/// The numbers that the bipolar forms of `globalLfoSources` had.
constexpr int8_t bipolarLfoSources[] = {45, 46, 49, 50};

/// From a quadratic scale of frequencies to ten octaves.
int8_t toLogarithmicSplit(int8_t split) {
    constexpr float topRatio = 1223.1219f; // of the old scale's end to the new scale's start
    constexpr float octaves = 10.0f;

    // Half way up the old scale the ratio is 1223.1219 * 0.25, about 305.8. That is 8.26 octaves,
    // or 0.826 of the new scale, and is stored as 104.
    const float ratio = topRatio * normalised(split) * normalised(split);
    // Raising the ratio to 1 maps everything below the new scale to 0 and keeps a split of 0 away
    // from the logarithm. The old top lies about 10.26 octaves up, so the min below is needed as
    // well.
    const float position = std::log2(std::max(ratio, 1.0f)) / octaves;
    return static_cast<int8_t>(maxControl * std::min(position, 1.0f));
}

void upgradeModulators(LAY_PRESET& layer) {
    constexpr int8_t fixedGridY = 4;
    for (auto& envelope : layer.envelopes) {
        // The switch is stored with the opposite meaning from now on, so a second pass would undo
        // this.
        envelope.retrigger = !envelope.retrigger;
        envelope.gridY = fixedGridY;
        envelope.releaseLeavesLoop = envelope.looped;
    }
    for (auto& modulator : layer.stepModulators)
        modulator.retrigger = !modulator.retrigger;
}

/// The depth of a bipolar envelope used to scale it differently. That is kept wherever it can be
/// heard: where the depth is modulated, or not full.
void keepLegacyEnvelopeScaling(OS_PRESET& image, size_t layerIndex) {
    auto& layer = image.layers[layerIndex];
    const auto targets = [](const auto& owner, const std::string& id) {
        return std::ranges::any_of(owner.modSlots,
                                   [&](auto& row) { return row.destination == id; });
    };

    for (size_t index = 0; index < layer.envelopes.size(); ++index) {
        const auto bipolarName = fmt::format("biEnv{}", index + 1);
        // Only a route that leads somewhere makes the envelope count as bipolar.
        const bool isBipolar = std::ranges::any_of(layer.modSlots, [&](const auto& row) {
            return row.source == bipolarName && !namesNothing(row.destination);
        });

        auto& envelope = layer.envelopes[index];
        const auto depthId = fmt::format("env{}d", index + 1);
        // The depth can be moved from two places: by the layer's own rows as "env1d", and by the
        // preset's rows with the layer in front, as "l1env1d". At full depth and without either of
        // them the flag stays as it is.
        if (isBipolar && (envelope.depth != maxControl || targets(layer, depthId) ||
                          targets(image, fmt::format("l{}{}", layerIndex + 1, depthId))))
            envelope.legacyScaling = 1;
    }
}

void moveBipolarIntoSwitches(OS_PRESET& image) {
    for (auto& row : image.modSlots) {
        // The pitch bend has no second number for a bipolar form, so its rows get the switch by
        // source alone. For other rows this clears the switch before the LFO numbers are compared.
        row.bipolar = row.source == static_cast<int8_t>(GlobalSource::pitchBend);
        for (size_t lfo = 0; lfo < std::size(bipolarLfoSources); ++lfo) {
            if (row.source == bipolarLfoSources[lfo]) {
                row.source = static_cast<int8_t>(globalLfoSources[lfo]);
                row.bipolar = 1;
            }
        }
    }

    const auto convertRows = [](auto& owner) {
        // The switch is assigned, not just set. Another run would find the plain names and clear
        // it again.
        for (auto& row : owner.modSlots)
            row.bipolar = renameBipolarSource(row.source);
    };
    std::ranges::for_each(image.layers, convertRows);
    std::ranges::for_each(image.fxGroups, convertRows);

    for (auto& layer : image.layers) {
        for (auto& function : layer.functions) {
            function.bipolarA = renameBipolarSource(function.sourceA);
            function.bipolarB = renameBipolarSource(function.sourceB);
        }
    }
}

void upgradePresetLfo(USER_LFO_PRESET& lfo) {
    constexpr uint8_t syncedAndRetriggered = 2;
    // The old sync value 2 stood for two things at once. It is split into retrigger and a plain
    // sync of 1, and has to be read before it is overwritten.
    lfo.retrigger = lfo.tempoSync == syncedAndRetriggered;
    if (lfo.retrigger)
        lfo.tempoSync = 1;
    // For values from 0 to 127 the exclusive or mirrors the control: a granularity of 100 gives a
    // smoothing of 27.
    lfo.smoothing = static_cast<int8_t>(lfo.granularity ^ maxControl);
    lfo.startPhase = 0;
}

/// A record that was all zeros came out of format 4.5 with ranges that no note falls into.
void openBlankRanges(OSC_PRESET& osc) {
    constexpr FadedRange blankKeys{.high = 0};
    constexpr FadedRange blankVelocities{.low = 1, .high = 1};

    // Level and pan must be 0 too, so an oscillator in use does not have its narrow range opened.
    if (osc.level == 0 && osc.pan == 0 && sameBytes(osc.keyRange, blankKeys) &&
        sameBytes(osc.velocityRange, blankVelocities)) {
        // Only the upper ends move. The lowest velocity stays at 1.
        osc.keyRange.high = osc.velocityRange.high = maxControl;
        osc.rangesEnabled = 0;
    }
}

/// Snapping to a scale would pick the wrong drum, or the wrong loop.
void exemptDrumsFromScale(OS_PRESET& image) {
    // The space belongs to the prefix, so a name such as "Dream" does not match.
    const bool isDrumKit = startsWithIgnoringCase(image.properties.name.view(), "DR ");
    const auto isLoop = [&](int slot) {
        return image.oscillators[static_cast<size_t>(slot)].tempoSync != 0;
    };

    for (int layer = 0; layer < numLayers; ++layer) {
        auto& properties = image.layers[static_cast<size_t>(layer)].properties;
        // A drum kit exempts its enabled layers only, whereas an oscillator synced to the tempo
        // exempts its layer in either state.
        if ((isDrumKit && properties.enabled) ||
            std::ranges::any_of(OSHelpers::Layer::getOscillators(image, layer), isLoop))
            properties.ignoreScale = 1;
    }
}

} // namespace

bool renameBipolarSource(RouteName& source) {
    return rename(source, bipolarSources);
}

void upgradeLimiter(LimiterSettings& limiter) {
    constexpr int8_t unityGain = 45;
    limiter.type = 0;
    limiter.outGain = unityGain;
}

void upgradeOtter(OTTER_PRESET& otter) {
    // The single threshold and ratio of the middle band now serve all three bands, and whatever
    // the outer bands held is overwritten.
    otter.lowThreshold = otter.highThreshold = otter.midThreshold;
    otter.lowRatio = otter.highRatio = otter.midRatio;
    otter.lowSplit = toLogarithmicSplit(otter.lowSplit);
    otter.highSplit = toLogarithmicSplit(otter.highSplit);
}

void upgradeToVersion5(OS_PRESET& image) {
    for (auto& group : image.fxGroups) {
        for (auto& insert : group.chain.inserts)
            upgradeLimiter(insert.limiter);
        upgradeOtter(group.chain.otter);
    }

    for (size_t layer = 0; layer < image.layers.size(); ++layer) {
        upgradeModulators(image.layers[layer]);
        if (image.layers[layer].properties.enabled)
            keepLegacyEnvelopeScaling(image, layer);
    }

    moveBipolarIntoSwitches(image);
    std::ranges::for_each(image.lfos, upgradePresetLfo);
    std::ranges::for_each(image.oscillators, openBlankRanges);
    exemptDrumsFromScale(image);
}

} // namespace Kivo
