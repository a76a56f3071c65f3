/*
 * Takes an image from layers with built-in effects to layers that play into effect groups, and
 * adjusts the fields whose meaning changed along the way. upgradeToFxGroups runs the main
 * sequence, in which later steps depend on the groups and routes that earlier ones set up. Several
 * conversions, such as those of menu items, fades and feedback, cannot tell a converted value from
 * an old one, so they must run once per image. The envelope upgrade differs: it reads and raises a
 * revision number, so repeating it is harmless.
 */
#include "model/effects/ChainEditing.h"
#include "model/tables/TempoSync.h"
#include "modulation/RouteQueries.h"
#include "modulation/Sources.h"
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/FieldEdits.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Kivo {
namespace {

using OSHelpers::FX::FXId;

/// Each of the three rows of note lengths gained two longer ones at its front.
float positionInLongerSyncList(float position) {
    constexpr int rows = 3;
    constexpr int oldSize = lfoSyncLengths.size();
    constexpr int newSize = envelopeSyncLengths.size();
    constexpr int addedPerRow = (newSize - oldSize) / rows;
    // Position 1.0 truncates to the last old index instead of one past it.
    constexpr float justBelowOldSize = oldSize - 0.01f;

    // A position outside 0..1 lands outside the list, on its nearer end.
    const int oldIndex = static_cast<int>(justBelowOldSize * std::clamp(position, -1.0f, 2.0f));
    // An entry moves by the additions in front of its own row and of the rows before it: with two
    // per row, by 2, 4 or 6 places. The last old entry thus becomes the last new one, at position
    // 1.0.
    const int row = oldIndex / (oldSize / rows);
    const float newPosition =
        static_cast<float>(oldIndex + (row + 1) * addedPerRow) / (newSize - 1);
    return std::clamp(newPosition, 0.0f, 1.0f);
}

void upgradeRevision(MULTISTAGE_ENV_PRESET& envelope) {
    constexpr uint8_t withLongerSyncList = 1;
    constexpr uint8_t withLoopSwitch = 2;
    constexpr int8_t noLoop = -1;

    // Tests the revision before the block below raises it. Revision 0 needs both changes, and
    // revision 1 only the loop switch.
    if (envelope.revision < withLongerSyncList && envelope.timeMode == EnvelopeTimeMode::tempoSync)
        envelope.speed = positionInLongerSyncList(envelope.speed);

    if (envelope.revision < withLoopSwitch) {
        envelope.revision = withLoopSwitch;
        if (envelope.loopStart == noLoop) {
            // An envelope without a loop gets a range over all its points, 0 to 4 for five points,
            // and its loop switch is left as it was.
            envelope.loopStart = 0;
            envelope.loopEnd = static_cast<int8_t>(envelope.numPoints - 1);
        } else {
            envelope.looped = 1;
        }
    }
}

/// "Off" was the first item of the menu, and is now a switch beside it.
template <class Mode>
void splitOffSwitch(Mode& mode, uint8_t& enabled, int lastItem = maxControl) {
    // With two unison modes, item 0 is off, item 2 becomes mode 1 switched on, and item 3 lies
    // beyond the menu and becomes mode 0 switched off. A second run would shift the mode again.
    const int item = static_cast<int>(mode);
    enabled = item > 0 && item <= lastItem;
    mode = static_cast<Mode>(enabled ? item - 1 : 0);
}

void splitOffSwitches(OS_PRESET& image) {
    constexpr int numUnisonModes = 2;
    splitOffSwitch(image.vibrato.source, image.vibrato.enabled);
    splitOffSwitch(image.portamento.mode, image.portamento.enabled);
    for (auto& osc : image.oscillators)
        splitOffSwitch(osc.unisonMode, osc.unisonEnabled, numUnisonModes);

    for (size_t layer = 0; layer < image.layers.size(); ++layer) {
        auto& portamento = image.layers[layer].portamento;
        splitOffSwitch(portamento.mode, portamento.enabled);
        // The old flag overrides the menu item, and is cleared once it has been taken over. The
        // mode itself stays.
        if (std::exchange(image.featureMatrix[layer].legacyPortamentoOff, uint8_t{0}))
            portamento.enabled = 0;
    }
}

void giveEachLayerItsGroup(OS_PRESET& image) {
    for (size_t index = 0; index < image.layers.size(); ++index) {
        auto& layer = image.layers[index];
        // A layer that is off returns to its defaults and does not switch on the group of its
        // index.
        if (!layer.properties.enabled) {
            const auto tail = layer.reservedTail; // stored after the part that has defaults
            resetToDefaults(layer);
            layer.reservedTail = tail;
            continue;
        }

        auto& group = image.fxGroups[index].properties;
        layer.properties.fxGroup = static_cast<int8_t>(index);
        group.enabled = 1;
        // A layer named "layer 2" gives a group named "fx 2".
        group.name.assign(replaceAll(layer.properties.name.view(), "layer", "fx"));
    }
}

void dropIdleUnitsAndGroups(OS_PRESET& image) {
    for (int index = 0; index < numFxGroups; ++index) {
        auto& group = image.fxGroups[static_cast<size_t>(index)];
        for (const auto id : OSHelpers::FX::getAllFXIds())
            if (!OSHelpers::FX::isEnabled(group.chain, id))
                OSHelpers::FX::removeFromChain(group.chain, id);

        // The main group stays even with an empty chain, because the layers of a dropped group are
        // sent to it.
        if (index == mainFxGroup || group.chain.properties.length() > 0)
            continue;
        group.properties.enabled = 0;
        for (auto& layer : image.layers)
            if (layer.properties.fxGroup == index)
                layer.properties.fxGroup = mainFxGroup;
    }
}

/// The main delay, reverb and trance gate used to replace those of the layers.
void letMainUnitsWin(OS_PRESET& image) {
    using namespace OSHelpers::FX;
    const auto& main = image.mainGroup().chain;

    // Units are zeroed here after the idle ones were dropped, so they keep their places in the
    // groups' chains.
    for (const auto id : {FXId::delay, FXId::reverb, FXId::tranceGate})
        if (isInChain(main, id) && isEnabled(main, id))
            for (auto& group : std::span(image.fxGroups).first(mainFxGroup))
                if (isInChain(group.chain, id))
                    *getPresetData(group.chain, id) = 0;
}

/// The fades were stored as the keys or velocities where they end, and are now widths.
void turnFadesIntoWidths(FadedRange& range) {
    // The ends are put in order first, since the widths are measured from them. A range of 40 to
    // 80 with fades stored as 30 and 90 gets widths of 10 and 10; a fade that ends inside the
    // range gets 0.
    if (range.low > range.high)
        std::swap(range.low, range.high);
    range.fadeIn = static_cast<int8_t>(std::max(0, range.low - range.fadeIn));
    range.fadeOut = static_cast<int8_t>(std::max(0, range.fadeOut - range.high));
}

void upgradeRanges(OSC_PRESET& osc) {
    turnFadesIntoWidths(osc.keyRange);
    turnFadesIntoWidths(osc.velocityRange);
    // Raised after the widths are computed, so that these come from the limits as stored.
    for (auto* velocity : {&osc.velocityRange.low, &osc.velocityRange.high})
        if (*velocity == 0)
            *velocity = 1;

    constexpr OSC_PRESET unlimited;
    // Compared last, so the switch is judged by the converted limits and widths.
    osc.rangesEnabled = !sameBytes(osc.keyRange, unlimited.keyRange) ||
                        !sameBytes(osc.velocityRange, unlimited.velocityRange);
}

/// Hold and decay do nothing at full sustain, unless the preset's section can lower it.
void clearIdleDecays(OS_PRESET& image) {
    const auto leavesSustain = [&](const auto& section, std::string_view destination) {
        // Sustain stays put if the section is off, or if its own amount is zero and no route aims
        // at it. Amplitude and filter are judged separately.
        return !section.enabled || (section.sustain == 0 && !isModDestUsed(image, destination));
    };
    const auto clearDecay = [](auto& envelope) {
        if (envelope.sustain == maxControl)
            envelope.hold = envelope.decay = 0;
    };

    if (leavesSustain(image.ampMod, "ampSus"))
        for (auto& layer : image.layers)
            clearDecay(layer.amp);

    if (leavesSustain(image.filterMod, "fltSus"))
        for (auto& layer : image.layers)
            std::ranges::for_each(layer.filters, clearDecay);
}

/// The control's range grew by a fifth.
void rescaleShimmerFeedback(REVERB_PRESET& reverb) {
    // One divided by 127 * 1.2. An old 127 becomes 0.8333 of the new range, stored as 105 after
    // truncation.
    constexpr float perOldStep = 0.0065616798f;
    const float feedback = std::clamp(reverb.shimmerFeedback * perOldStep, 0.0f, 1.0f);
    reverb.shimmerFeedback = static_cast<int8_t>(maxControl * feedback);
}

TransferCurve inverseOf(TransferCurve curve) {
    constexpr int numShapes = static_cast<int>(TransferCurve::invertedLinear);
    if (curve < TransferCurve::linear || curve > TransferCurve::invertedSquare)
        return curve;
    // The inverted shapes follow the plain ones in the same order, so adding half the cycle swaps
    // the two: linear becomes invertedLinear, and invertedLinear wraps round to linear. Values
    // outside the list are returned unchanged.
    return static_cast<TransferCurve>((static_cast<int>(curve) + numShapes) % (2 * numShapes));
}

bool targetsRetiredLevel(std::string_view destination) {
    using enum InsertType;
    // Tries each type's prefix with each slot number and level, such as the prefix followed by
    // "1Dry". The name may stand anywhere in the destination, so text in front of it does not
    // matter.
    for (const auto type : {noise, stereoWidener, ringMod, gate, compressor, limiter, magnetic})
        for (int slot = 1; slot <= numInsertSlots; ++slot)
            for (const auto* level : {"Dry", "Wet"})
                if (containsIgnoringCase(
                        destination, fmt::format("{}{}{}", infoOf(type).paramPrefix, slot, level)))
                    return true;
    return false;
}

} // namespace

void upgradeEnvelopeRevisions(OS_PRESET& image) {
    for (auto& layer : image.layers)
        std::ranges::for_each(layer.envelopes, upgradeRevision);
}

void upgradeToFxGroups(OS_PRESET& image) {
    splitOffSwitches(image);
    giveEachLayerItsGroup(image);
    moveInsertRoutesToGroups(image);
    renameEffectTargets(image);
    renameLayerTargets(image);
    // Follows the group assignment, since it sends the layers of an empty group to the main one.
    dropIdleUnitsAndGroups(image);
    retargetMovedLfos(image);
    foldConstantGroupLfos(image);
    letMainUnitsWin(image);

    image.properties.layerSoloMask = 0;
    for (auto& layer : image.layers)
        for (auto& envelope : layer.envelopes)
            envelope.retrigger = 1; // format 5 turns the sense of this switch round

    std::ranges::for_each(image.oscillators, upgradeRanges);
    // Looks for routes to the sustain levels, so it runs after the steps that rewrite the routes.
    clearIdleDecays(image);
    for (auto& group : image.fxGroups)
        rescaleShimmerFeedback(group.chain.reverb);
}

void resetStretchStartPhases(OS_PRESET& image) {
    for (auto& osc : image.oscillators)
        if (osc.type == OscillatorType::timeStretch)
            osc.startPhaseMin = osc.startPhaseMax = 0;
}

void upgradeModSourceCodes(OS_PRESET& image) {
    // The mod wheel and aftertouch each had an inverted twin, numbered right after them.
    for (auto& row : image.modSlots) {
        for (const auto source : {GlobalSource::modWheel, GlobalSource::aftertouch}) {
            // The twin's code is one above its source. The row gets the plain source and the
            // opposite curve, so a twin whose curve was already inverted ends with the plain
            // shape.
            if (row.source == static_cast<int>(source) + 1) {
                row.source = static_cast<int8_t>(source);
                row.curve = inverseOf(row.curve);
            }
        }
    }

    for (auto& group : image.fxGroups) {
        // Both values are overwritten in every group, whatever was stored.
        group.chain.glitch.gridX = GLITCH_PRESET::defaultGridX;
        group.chain.glitch.gridY = GLITCH_PRESET::defaultGridY;
    }
}

void removeInsertDryWetTargets(OS_PRESET& image) {
    for (auto& row : image.modSlots)
        if (targetsRetiredLevel(row.destination.view()))
            row = {};
}

void upgradeEnvelopeRevision(MULTISTAGE_ENV_PRESET& envelope) {
    // Gives single envelope files the same conversion as the envelopes inside an image.
    upgradeRevision(envelope);
}

} // namespace Kivo
