#include "engine/edits/OscillatorSources.h"

#include "framework/caches/SampleNameCache.h"

namespace Kivo {
namespace {

/// Where a sample-based type starts when the slot held nothing it could play.
constexpr char fallbackFolder[] = "L5 Factory Presets";
/// The built-in wavetables.
constexpr char wavetableFolder[] = "Rom4WT";

juce::String defaultFolder(const SourceChoices& choices) {
    for (const auto& expansion : choices.favouriteExpansions)
        if (expansion != SampleNameCache::oscillatorCategory)
            return expansion;
    return fallbackFolder;
}

/// A waveform or a wavetable says nothing about which samples the slot should play.
bool holdsSampleSource(const juce::String& current) {
    return !current.startsWith("OSC") && !current.contains("/&");
}

/// The wavetables of a folder, whose names start with "&", in the order that the browser lists
/// them.
juce::StringArray wavetablesIn(const juce::String& folder, const SourceChoices& choices) {
    juce::StringArray tables;
    if (choices.namesIn)
        for (const auto& name : choices.namesIn(folder))
            if (name.startsWith("&"))
                tables.add(name);
    tables.sortNatural();
    return tables;
}

/// The slot's wavetable when it names one that is there, else the first of the folder that holds
/// wavetables, so that the switch is heard; the bare folder when none is installed.
juce::String wavetableSource(const juce::String& current, const SourceChoices& choices) {
    const auto isWavetables = [&](const juce::String& folder) {
        return choices.holdsWavetables && choices.holdsWavetables(folder);
    };
    auto folder = current.upToFirstOccurrenceOf("/", false, false);
    if (isWavetables(folder) &&
        wavetablesIn(folder, choices).contains(current.fromFirstOccurrenceOf("/", false, false)))
        return current;
    if (!isWavetables(folder)) {
        folder = wavetableFolder;
        for (const auto& expansion : choices.favouriteExpansions)
            if (isWavetables(expansion)) {
                folder = expansion;
                break;
            }
    }
    const auto tables = wavetablesIn(folder, choices);
    return folder + "/" + (tables.isEmpty() ? juce::String() : tables[0]);
}

} // namespace

TypeSwitch switchType(const OSC_PRESET& record, const OSC_NAME_PRESET& name, int type,
                      const SourceChoices& choices) {
    TypeSwitch result{record, name};
    result.record.tempoSync = 0;
    result.record.stretchMode = TimeStretchMode::unset;
    if (type < 0 || type >= numOscillatorTypes)
        return result;

    const auto current = name.path.toString();
    const auto newType = static_cast<OscillatorType>(type);
    juce::String source;
    switch (newType) {
    case OscillatorType::virtualAnalog:
        source = defaultWaveform;
        break;
    case OscillatorType::sample:
    case OscillatorType::timeStretch:
    case OscillatorType::retro:
    case OscillatorType::cloud:
    case OscillatorType::grain:
        source = holdsSampleSource(current) ? current : defaultFolder(choices) + "/";
        break;
    case OscillatorType::wavetable:
        source = wavetableSource(current, choices);
        break;
    case OscillatorType::fm:
        break;
    }
    if (newType == OscillatorType::timeStretch) {
        result.record.tempoSync = 1;
        result.record.stretchMode = TimeStretchMode::pro;
    }
    result.record.type = newType;
    result.name.path.assign(source);
    return result;
}

} // namespace Kivo
