#include "base/text/Text.h"
#include "dsp/generators/analog/AnalogWaveforms.h"
#include "model/preset/Queries.h"
#include "presets/upgrade/FieldEdits.h"
#include "presets/upgrade/RecordRepairs.h"
#include "presets/upgrade/Repairs.h"

#include <algorithm>

namespace Kivo {
namespace {

/// What a slot is called that plays nothing.
constexpr std::string_view emptySlotName = "Rom/";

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

bool isEmptySlot(const OSC_NAME_PRESET& name, OscillatorType type) {
    return type != OscillatorType::fm &&
           (name.path.empty() || equalsIgnoringCase(name.path.view(), emptySlotName));
}

void repairSettings(OSC_PRESET& osc) {
    if (osc.startPhaseSource > StartPhaseSource::velocity) {
        osc.startPhaseSource = StartPhaseSource::random;
        osc.startPhaseMin = 0;
    }
    if (osc.sampleTempo == 0)
        osc.sampleTempo = OSC_PRESET{}.sampleTempo;
}

void repairModulators(LAY_PRESET& layer) {
    constexpr int lastPoint = MULTISTAGE_ENV_PRESET::maxPoints - 1;
    for (auto& envelope : layer.envelopes) {
        limitField(envelope.loopStart, 0, lastPoint, "MULTISTAGE_ENV_PRESET.loopStart");
        limitField(envelope.loopEnd, 0, lastPoint, "MULTISTAGE_ENV_PRESET.loopEnd");
    }

    constexpr int maxSteps = STEPSEQUENCER_PRESET::maxSteps;
    for (auto& modulator : layer.stepModulators) {
        limitField(modulator.numSteps, 1, maxSteps, "STEPSEQUENCER_PRESET.numSteps");
        limitField(modulator.loopStart, 0, maxSteps - 1, "STEPSEQUENCER_PRESET.loopStart");
    }
}

void repairKeyZones(OS_PRESET& image) {
    auto& keyZones = image.keyZones;
    limitField(keyZones.count, 0, KEYZONE_PRESET::maxZones, "KEYZONE_PRESET.count");
    for (auto& layer : image.layers)
        replaceBadIndex<int8_t>(layer.keyZone, KEYZONE_PRESET::maxZones, 0, "LAY_PRESET.keyZone");

    if (keyZones.count == 0) {
        keyZones.count = 1;
        keyZones.zones.front() = {};
        for (auto& layer : image.layers)
            layer.keyZone = 0;
    }
}

} // namespace

void repairOscillators(OS_PRESET& image) {
    const auto used = OSHelpers::OSC::getUsedOscillatorMask(image);

    for (size_t slot = 0; slot < used.size(); ++slot) {
        auto& osc = image.oscillators[slot];
        auto& name = image.oscillatorNames[slot];
        if (!used[slot]) {
            osc = {};
            name = {};
        }
        repairName(name, osc.type);
        repairSettings(osc);

        if (isEmptySlot(name, osc.type))
            for (auto& layer : image.layers)
                layer.sources.plays[slot] = 0;
    }
}

int countSampleOscillators(const OS_PRESET& image) {
    return static_cast<int>(std::ranges::count_if(image.oscillatorNames, [](const auto& name) {
        return !name.source().empty() && !startsWithIgnoringCase(name.path.view(), waveformFolder);
    }));
}

int disableEmptyLayers(OS_PRESET& image) {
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
        if (layer.properties.enabled && layer.portamento.enabled && !image.portamento.enabled) {
            image.portamento = layer.portamento;
            layer.portamento.enabled = 0;
        }
    }
}

} // namespace Kivo
