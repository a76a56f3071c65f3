/*
 * Repairs oscillator slots, layers, modulators and key zones so that their indexes and counts stay
 * within limits. repairOscillators resets or renames slots and clears the layers' switches for the
 * empty ones; disableEmptyLayers reads those switches, so it has to come second. The number it
 * returns lets the caller decide whether promoteLayerPortamento applies. Counts that get changed
 * are logged with the value that was stored.
 */
#include "base/text/Text.h"
#include "dsp/generators/analog/AnalogWaveforms.h"
#include "model/Modulators.h"
#include "model/preset/Arpeggiator.h"
#include "model/preset/Queries.h"
#include "presets/upgrade/FieldEdits.h"
#include "presets/upgrade/RecordRepairs.h"
#include "presets/upgrade/Repairs.h"

#include <algorithm>
#include <array>

namespace Kivo {
namespace {

/// What a slot is called that plays nothing.
constexpr std::string_view emptySlotName = "Rom/";

// A path that folder() returns whole counts as having no folder, so repairName does not empty it
// merely for naming nothing.
bool hasFolder(const OSC_NAME_PRESET& name) {
    return name.folder() != name.path.view();
}

/// Early versions wrote the folder in lower case, and had waveforms that are gone.
bool namesRetiredWaveform(const OSC_NAME_PRESET& name) {
    return name.path.view().starts_with("osc/") &&
           findAnalogWaveform(name.source()).kind == AnalogWaveform::Kind::silence;
}

/// The folder entries of the old sample menu could be chosen like samples.
bool namesMenuFolder(std::string_view path) {
    return startsWithIgnoringCase(path, "ROM/XP") || equalsIgnoringCase(path, "ROM/OSC") ||
           equalsIgnoringCase(path, "ROM/ROM");
}

// Gives names that cannot be played a form that isEmptySlot recognises. For a sample type,
// "ROM/XP" is cut to its first four characters, "ROM/", which matches the empty name because case
// is ignored there. Virtual analog and FM slots skip that cut.
void repairName(OSC_NAME_PRESET& name, OscillatorType type) {
    const bool playsSample = type != OscillatorType::virtualAnalog && type != OscillatorType::fm;
    const auto path = name.path.view();

    if (namesRetiredWaveform(name) || (hasFolder(name) && namesNothing(name.source())))
        name.path.assign(emptySlotName);
    else if (playsSample && namesMenuFolder(path))
        name.path.assign(path.substr(0, emptySlotName.size()));
    else
        name.path.assign(path); // zeroes what lies behind the text
}

// An FM slot is never empty, whatever its name says, so its layers keep playing it.
bool isEmptySlot(const OSC_NAME_PRESET& name, OscillatorType type) {
    return type != OscillatorType::fm &&
           (name.path.empty() || equalsIgnoringCase(name.path.view(), emptySlotName));
}

void repairSettings(OSC_PRESET& osc) {
    // Values past velocity, the last one accepted, fall back to random with the minimum phase at
    // 0.
    if (osc.startPhaseSource > StartPhaseSource::velocity) {
        osc.startPhaseSource = StartPhaseSource::random;
        osc.startPhaseMin = 0;
    }
    if (osc.sampleTempo == 0)
        osc.sampleTempo = OSC_PRESET{}.sampleTempo;
}

template <class Record>
struct CountField {
    std::string_view name;
    int (*read)(const Record&);
};

/// Puts the record through the limits that the engine reads it through and that the part-preset
/// files are read with, and logs each of its counts and indexes that they change.
template <class Record, size_t fieldCount>
void keepLogged(Record& record, void (*keepInLimits)(Record&),
                const CountField<Record> (&fields)[fieldCount]) {
    // The values are taken before keepInLimits overwrites them, as the log reports what was stored
    // and not the corrected number. A field missing from the table can still be changed, but
    // without a log line.
    std::array<int, fieldCount> stored{};
    for (size_t i = 0; i < fieldCount; ++i)
        stored[i] = fields[i].read(record);
    keepInLimits(record);
    for (size_t i = 0; i < fieldCount; ++i)
        if (fields[i].read(record) != stored[i])
            logBadField(fields[i].name, stored[i]);
}

using Envelope = MULTISTAGE_ENV_PRESET;
using Step = STEPSEQUENCER_PRESET;
using Sequence = SEQUENCE_PRESET;

constexpr CountField<Envelope> envelopeCounts[] = {
    {"MULTISTAGE_ENV_PRESET.numPoints", [](const Envelope& e) { return int(e.numPoints); }},
    {"MULTISTAGE_ENV_PRESET.loopStart", [](const Envelope& e) { return int(e.loopStart); }},
    {"MULTISTAGE_ENV_PRESET.loopEnd", [](const Envelope& e) { return int(e.loopEnd); }}};
constexpr CountField<Step> stepCounts[] = {
    {"STEPSEQUENCER_PRESET.numSteps", [](const Step& s) { return int(s.numSteps); }},
    {"STEPSEQUENCER_PRESET.loopStart", [](const Step& s) { return int(s.loopStart); }}};
constexpr CountField<Sequence> sequenceCounts[] = {
    {"SEQUENCE_PRESET.count", [](const Sequence& s) { return int(s.count); }},
    {"SEQUENCE_PRESET.last", [](const Sequence& s) { return int(s.last); }}};

void repairSequence(Sequence& sequence) {
    keepLogged(sequence, sequences::keepInLimits, sequenceCounts);
}

void repairModulators(LAY_PRESET& layer) {
    for (auto& envelope : layer.envelopes)
        keepLogged(envelope, modulators::keepInLimits, envelopeCounts);
    for (auto& modulator : layer.stepModulators)
        keepLogged(modulator, modulators::keepInLimits, stepCounts);
    repairSequence(layer.sequence);
}

void repairKeyZones(OS_PRESET& image) {
    auto& keyZones = image.keyZones;
    limitField(keyZones.count, 0, KEYZONE_PRESET::maxZones, "KEYZONE_PRESET.count");
    for (auto& layer : image.layers)
        replaceBadIndex<int8_t>(layer.keyZone, KEYZONE_PRESET::maxZones, 0, "LAY_PRESET.keyZone");

    // With no zones left, one default zone is made and every layer points to it, so that index 0
    // refers to a zone that counts.
    if (keyZones.count == 0) {
        keyZones.count = 1;
        keyZones.zones.front() = {};
        for (auto& layer : image.layers)
            layer.keyZone = 0;
    }
}

} // namespace

void repairOscillators(OS_PRESET& image) {
    // The mask is taken once, before the loop clears any layer switches, so emptying one slot
    // cannot change which later slots count as used.
    const auto used = OSHelpers::OSC::getUsedOscillatorMask(image);

    for (size_t slot = 0; slot < used.size(); ++slot) {
        auto& osc = image.oscillators[slot];
        auto& name = image.oscillatorNames[slot];
        if (!used[slot]) {
            osc = {};
            name = {};
        }
        // The name is repaired first, because isEmptySlot below relies on the rewritten path.
        repairName(name, osc.type);
        repairSettings(osc);

        if (isEmptySlot(name, osc.type))
            for (auto& layer : image.layers)
                layer.sources.plays[slot] = 0;
    }
}

int countSampleOscillators(const OS_PRESET& image) {
    // Counts slots with a source outside the waveform folder, whether or not a layer plays them.
    return static_cast<int>(std::ranges::count_if(image.oscillatorNames, [](const auto& name) {
        return !name.source().empty() && !startsWithIgnoringCase(name.path.view(), waveformFolder);
    }));
}

int disableEmptyLayers(OS_PRESET& image) {
    // Layers that are already disabled count too if they have a switch set; none is ever enabled
    // here.
    int layersWithOscillators = 0;
    for (auto& layer : image.layers) {
        if (std::ranges::any_of(layer.sources.plays, std::identity{}))
            ++layersWithOscillators;
        else
            layer.properties.enabled = 0;
    }
    return layersWithOscillators;
}

void repairLayers(OS_PRESET& image) {
    repairKeyZones(image);
    repairArpPreset(image.arp);
    repairSequence(image.sequence);

    for (auto& layer : image.layers) {
        for (auto& filter : layer.filters)
            replaceBadIndex(filter.type, numFilterTypes, FILTER_PRESET{}.type,
                            "FILTER_PRESET.type");
        repairModulators(layer);
        repairArpPreset(layer.arp);
    }
}

void promoteLayerPortamento(OS_PRESET& image) {
    for (auto& layer : image.layers) {
        // The first enabled layer with a glide wins: copying it also sets the image's enabled
        // flag, which stops later layers from overwriting it. If the image already glides, nothing
        // moves.
        if (layer.properties.enabled && layer.portamento.enabled && !image.portamento.enabled) {
            image.portamento = layer.portamento;
            layer.portamento.enabled = 0;
        }
    }
}

} // namespace Kivo
