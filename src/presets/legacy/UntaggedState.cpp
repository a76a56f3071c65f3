/*
 * Converts an untagged state into the current preset image in three stages. The stored bytes
 * become a plain record, the record is upgraded in place to the last untagged revision, and its
 * fields are then spread over the image. The upgrade has to come first, because the converters
 * know only the last revision's meaning of each field. The converters write just what the old
 * record knows, so everything else keeps the values of the prepared image. Bank settings are read
 * separately, and only for a bank.
 */
#include "presets/legacy/UntaggedState.h"

#include "presets/legacy/UntaggedRecord.h"

#include <fmt/format.h>

namespace Kivo::legacy {
namespace {

// The cast cuts towards zero: 100 becomes 12, and depths from -7 to 7 become 0.
void rescaleLfoPitchDepths(UntaggedPreset& old) {
    constexpr float oldToNewDepth = 0.12618296f;
    for (auto& layer : old.layers)
        for (auto& depth : layer.lfos.toPitch)
            depth = static_cast<int8_t>(depth * oldToNewDepth);
}

// Covers the main insert and those of all four layers. It tests the type as stored, before
// `convert` has rejected unknown types.
void clearLastChorusSetting(UntaggedPreset& old) {
    const auto clear = [](UntaggedInsert& insert) {
        if (insert.properties.type == InsertType::chorus)
            insert.settings.back() = 0;
    };
    clear(old.insert);
    for (auto& layer : old.layers)
        clear(layer.insert);
}

// The zero value of `SampleDirection` then reaches the oscillators through the loop in `convert`.
void clearSampleDirections(UntaggedPreset& old) {
    old.directions = {};
}

void clearVelocityToEnvelope(UntaggedPreset& old) {
    for (auto& layer : old.layers)
        layer.filterVelocityToEnvelope = 0;
}

/// Brings a record of one of the known earlier revisions up to the last one. Returns the version
/// that it then counts as.
uint32_t upgradeRevision(UntaggedPreset& old) {
    constexpr uint8_t firstKnownRevision = 14;
    // Entry n leads from revision 14 + n to the next, so the order is fixed and a new step belongs
    // at the end.
    constexpr std::array stepFromRevision{rescaleLfoPitchDepths, clearLastChorusSetting,
                                          clearSampleDirections, clearVelocityToEnvelope};
    constexpr uint32_t versionAfterSteps = 1410;
    constexpr uint32_t versionOtherwise = 1000;

    // The subtraction is done in `int`, so a revision below 14 gives a negative step and is caught
    // by the test below instead of wrapping.
    const int firstStep = old.revision - firstKnownRevision;
    if (firstStep < 0 || firstStep >= std::ssize(stepFromRevision))
        return versionOtherwise;

    // Runs the first needed step and all later ones: revision 14 takes all four, 16 the last two
    // and 17 only the last.
    for (const auto step : std::span(stepFromRevision).subspan(static_cast<size_t>(firstStep)))
        step(old);
    return versionAfterSteps;
}

// Leaves the start phase source and the direction alone; the caller sets them from arrays of the
// preset.
void convert(const UntaggedOscillator& old, OSC_PRESET& oscillator) {
    oscillator.mute = old.mute;
    oscillator.solo = old.solo;
    oscillator.legacyName.assign(old.name.view());
    oscillator.level = old.level;
    oscillator.pan = old.pan;
    oscillator.transpose = old.transpose;
    oscillator.detune = old.detune;
    oscillator.randomPitch = old.randomPitch;
    oscillator.keyTracking = old.keyTracking;
    oscillator.unisonMode = old.unisonMode;
    oscillator.unisonVoices = old.unisonVoices;
    oscillator.unisonDetune = old.unisonDetune;
    oscillator.unisonWidth = old.unisonWidth;
    oscillator.keyRange = old.keyRange;
    oscillator.velocityRange = old.velocityRange;
    oscillator.startPhaseMin = old.startPhaseMin;
    oscillator.startPhaseMax = old.startPhaseMax;
    oscillator.octaveUp = old.octaveUp;
    oscillator.octaveUpLevel = old.octaveUpLevel;
    oscillator.delay = old.delay;
    oscillator.pulseWidth = old.pulseWidth;
}

// An unknown type leaves the target insert as it was. The check has to precede `block(type)`,
// which picks the settings block by that type.
void convert(const UntaggedInsert& old, INSERT_FX_PRESET& insert) {
    const auto type = old.properties.type;
    if (!isValid(type))
        return;

    // Three types have had their controls rearranged since.
    using Order = std::array<size_t, 6>;
    // Each entry is the old index that a new position reads from. Old settings 10, 20, 30, 40, 50,
    // 60 become 10, 20, 40, 50, 60, 60 for a phaser, which drops the third and uses the last
    // twice. The degrader and the distortion swap the fourth and fifth: 10, 20, 30, 50, 40, 60.
    const auto order = type == InsertType::phaser ? Order{0, 1, 3, 4, 5, 5}
                       : type == InsertType::degrader || type == InsertType::distortion
                           ? Order{0, 1, 2, 4, 3, 5}
                           : Order{0, 1, 2, 3, 4, 5};

    insert.properties = old.properties;
    std::ranges::transform(order, insert.block(type).begin(),
                           [&old](size_t from) { return old.settings[from]; });
}

// One old record feeds two new ones. It serves the layers and the preset's own arpeggiator alike,
// so a change here affects both.
void convert(const UntaggedPlayMode& old, PORTAMENTO_PRESET& portamento, ARP_PRESET& arp) {
    portamento.mode = old.portamentoMode;
    portamento.speed = old.portamentoSpeed;
    arp.enabled = old.arpEnabled;
    arp.mode = old.arpMode;
    arp.keyFilter = old.keyFilter;
    arp.speed = old.speed;
    arp.extraOctaves = old.extraOctaves;
    arp.gate = old.gate;
    arp.strum = old.strum;
    arp.length = old.length;
}

/// These records choose their mode by number. An empty name has the upgrade derive it from that.
template <typename Record, size_t Size>
void convertNumbered(const StartOf<Record, Size>& old, Record& record, FixedText<16>& name) {
    old.copyInto(record);
    name.clear();
}

// Builds a fresh LFO from entry `i` of each pair. Fields not named here get their defaults, not
// the values of the prepared image.
LFO_PRESET convertLfo(const UntaggedLayer& layer, size_t i) {
    const auto envelope = [i](const UntaggedLfoEnvelopes& both) {
        return LfoEnvelope{both.delay[i], both.attack[i], both.level[i]};
    };
    const auto& old = layer.lfos;
    return {.shape = old.shape[i],
            .speed = old.speed[i],
            .tempoSync = old.tempoSync[i],
            .trigger = old.trigger[i],
            .startPhase = old.startPhase[i],
            .granularity = old.granularity[i],
            .smoothing = old.smoothing[i],
            .depth = old.depth[i],
            .speedEnvelope = envelope(layer.speedEnvelopes),
            .depthEnvelope = envelope(layer.depthEnvelopes),
            .legacyToCutoff = old.toCutoff[i],
            .legacyToResonance = old.toResonance[i],
            .legacyToPitch = old.toPitch[i],
            .toVolume = old.toVolume[i],
            .toPan = old.toPan[i],
            .legacyToPulseWidth = old.toPulseWidth[i]};
}

void convert(const UntaggedLayer& old, LAY_PRESET& layer) {
    layer.properties.enabled = old.enabled;
    layer.properties.active = old.active;
    layer.properties.oscillatorMode = old.oscillatorMode;
    // The partial copies come before the single fields of the same record, so copied bytes cannot
    // overwrite an assigned value.
    old.sources.copyInto(layer.sources);
    old.filter.copyInto(layer.filters.front());
    layer.filters.front().velocityToEnvelope = old.filterVelocityToEnvelope;
    old.amp.copyInto(layer.amp);
    layer.amp.spike = old.spike;
    layer.amp.keyTracking = old.ampKeyTracking;
    layer.legacyKeyRange = old.keyRange;

    // Replaces both LFOs as a whole, so the two insert depths below must be set afterwards or they
    // would be lost.
    layer.lfos = {convertLfo(old, 0), convertLfo(old, 1)};
    layer.lfos[0].legacyToInsert1 = old.firstLfoToInsert1;
    layer.lfos[1].legacyToInsert2 = old.secondLfoToInsert2;

    convert(old.playMode, layer.portamento, layer.arp);
    layer.arpPattern = {};
    old.pattern.convertInto(layer.arpPattern);
    // The old pattern covers only the first `numSteps` steps. The others get the length of one
    // step here, in place of what the reset above left in them.
    for (auto& step : std::span(layer.arpPattern.steps).subspan<EarlyPattern::numSteps>())
        step.length = arpUnitsPerStep;
}

// Kept apart from the layer's `convert` because these values now live in the effect chain of the
// group with the same index.
void convertEffects(const UntaggedLayer& old, FX_CHAIN_PRESET& chain) {
    chain.boost = {old.boostEnabled, old.boostLow, old.boostMid, old.boostFrequency, old.boostHigh};
    convert(old.insert, chain.inserts.front());
    old.tranceGate.convertInto(chain.tranceGate);
    convertNumbered(old.delay, chain.delay, chain.delay.mode);
}

std::array<EQ_BAND, numEqBands> convertEqualiser(const UntaggedEqualiser& old) {
    using enum EQ_BAND::Shape;
    // Counted in hundreds like the stored field, so a mid frequency of 0 becomes 2000 Hz.
    constexpr int8_t midFrequencyWhenUnset = 20;
    // The largest stored value, 127, gives 12700 and fits into 16 bits.
    const auto hertz = [](int8_t hundreds) { return static_cast<int16_t>(hundreds * 100); };
    const auto mid = hertz(old.midFrequency != 0 ? old.midFrequency : midFrequencyWhenUnset);

    // The old equaliser had three bands and the current one has four. The extra peak sits at the
    // same frequency as the real one, with a gain of 0.
    return {{{1, lowShelf, old.lowFrequency, old.lowGain, 64},
             {1, peak, mid, old.midGain, 64},
             {1, peak, mid, 0, 64},
             {1, highShelf, hertz(old.highFrequency), old.highGain, 127}}};
}

void convertMainEffects(const UntaggedPreset& old, FX_CHAIN_PRESET& chain) {
    convertNumbered(old.delay, chain.delay, chain.delay.mode);
    convertNumbered(old.reverb, chain.reverb, chain.reverb.model);
    convertNumbered(old.filter, chain.filter, chain.filter.type);
    convert(old.insert, chain.inserts.front());
    old.tranceGate.convertInto(chain.tranceGate);
    chain.tranceGate.name.assign(old.tranceGateName.view());
    chain.eq = convertEqualiser(old.equaliser);
}

void convertProperties(const UntaggedPreset& old, PROPERTIES_PRESET& properties) {
    // Only the third character decides. "BA Deep" stays as it is, while "Lead" becomes "-- Lead",
    // so that the name always starts with a category field of three characters.
    const bool hasCategory = old.name.chars[2] == ' ';
    properties.legacyName.assign(fmt::format("{}{}", hasCategory ? "" : "-- ", old.name.view()));
    properties.author.assign(old.author.view());
    properties.volumeBoost = old.volumeBoost;
    properties.outputLevel = old.outputLevel;
    properties.velocityToVolume = old.velocityToVolume;
}

void convertModulation(const UntaggedPreset& old, OS_PRESET& image) {
    old.filterMod.copyInto(image.filterMod);
    old.ampMod.copyInto(image.ampMod);
    old.pitchBend.copyInto(image.pitchBend);
    image.vibrato.source = old.vibratoSource;
    image.vibrato.speed = old.vibratoSpeed;
    image.vibrato.depth = old.vibratoDepth;

    for (size_t i = 0; i < old.lfos.size(); ++i)
        old.lfos[i].copyInto(image.lfos[i]);

    // The upgrade names a row's destination after its old number.
    std::ranges::transform(old.modSlots, image.modSlots.begin(), [](const UntaggedModSlot& row) {
        return MODMATRIX_SLOT{.source = row.source,
                              .amount = row.amount,
                              .destinationIndex = static_cast<uint16_t>(row.destination),
                              .destination = ""};
    });
}

void convert(const UntaggedPreset& old, OS_PRESET& image) {
    convertProperties(old, image.properties);

    // Only the first four oscillators, layers and groups are written. Later ones stay as the reset
    // left them.
    for (size_t i = 0; i < UntaggedPreset::numParts; ++i) {
        convert(old.oscillators[i], image.oscillators[i]);
        image.oscillators[i].startPhaseSource = old.startPhaseSources[i];
        image.oscillators[i].direction = old.directions[i];

        convert(old.layers[i], image.layers[i]);
        convertEffects(old.layers[i], image.fxGroups[i].chain);

        const auto& line = old.featureLines[i];
        // The reserved bytes are spread out: old bytes a, b, c become a, 0, b, c, 0.
        image.featureMatrix[i] = {
            .legacyPortamentoOff = line.portamentoOff,
            .arpeggiatorOff = line.arpeggiatorOff,
            .reserved = {line.reserved[0], 0, line.reserved[1], line.reserved[2], 0}};
    }

    convertMainEffects(old, image.mainGroup().chain);
    convertModulation(old, image);

    convert(old.playMode, image.portamento, image.arp);
    image.arp.name.assign(old.arpName.view());
    image.arpPattern = {};
    old.pattern.convertInto(image.arpPattern);
}

} // namespace

uint32_t readUntaggedLegacyData(ByteSpan state, StateKind kind, OS_PRESET& image,
                                INSTANCE_SOUND_PRESET& sound) {
    constexpr uint32_t firstTaggedVersion = 2000;

    // A copy, which the upgrade may change while `state` stays intact for the bank settings.
    auto old = readUntaggedPreset(state);
    const auto storedVersion = upgradeRevision(old);

    convert(old, image);
    // The image always counts as version 2000 from here on, whatever the state was. The return
    // value alone still tells 1000 from 1410.
    image.version.value = image.properties.version = firstTaggedVersion;
    if (kind == StateKind::bank)
        convertEarlySoundSettings(readUntaggedBankSettings(state), sound);
    return storedVersion;
}

} // namespace Kivo::legacy
