#include "model/tables/DisplayNames.h"
#include "presets/upgrade/FieldEdits.h"
#include "presets/upgrade/Repairs.h"

#include <algorithm>

namespace Kivo {
namespace {

// How the names begin that the user has not chosen.
constexpr std::string_view layerStem = "layer";
constexpr std::string_view groupStem = "fxgrp";

/// From the two letters that open a preset's name to what its layers are called.
constexpr Renaming categoryWords[] = {
    {"AR", "arp"},   {"BA", "bass"},  {"BL", "bells"}, {"BR", "brass"},  {"CH", "chords"},
    {"DL", "drums"}, {"DR", "drums"}, {"FX", "fx"},    {"GT", "guitar"}, {"LD", "lead"},
    {"OR", "organ"}, {"PD", "pads"},  {"PL", "pluck"}, {"PN", "piano"},  {"ST", "strings"},
    {"SY", "synth"}, {"VO", "vocal"},
};

std::optional<std::string_view> categoryWordOf(std::string_view presetPath) {
    const auto fileName = presetPath.substr(presetPath.rfind('/') + 1);
    for (const auto& [letters, word] : categoryWords)
        if (fileName.starts_with(letters))
            return word;
    return std::nullopt;
}

/// The name of the enabled layers that feed a group, if they all have the same one of their own.
/// A layer that still has the name its slot gives it names no group, as when a wire proposes a new
/// group: the group keeps its own, so that a saved sound reads back as it was shown.
std::optional<std::string_view> sharedLayerName(const OS_PRESET& image, int group) {
    std::optional<std::string_view> shared;
    for (int index = 0; index < numLayers; ++index) {
        const auto& properties = image.layers[static_cast<size_t>(index)].properties;
        if (!properties.enabled || properties.fxGroup != group)
            continue;
        if (properties.name == getDefaultLayerName(index).toRawUTF8())
            return std::nullopt;
        if (shared && properties.name != *shared)
            return std::nullopt;
        shared = properties.name.view();
    }
    return shared;
}

} // namespace

void adoptLegacyPresetName(PROPERTIES_PRESET& properties) {
    const bool isUnnamed = properties.name.empty() || properties.name == initPresetName;
    if (isUnnamed && !properties.legacyName.empty()) {
        properties.name.assign(properties.legacyName.view());
        properties.legacyName.clear();
    }
}

void replaceRetiredNames(OS_PRESET& image) {
    for (auto& group : image.fxGroups) {
        replaceInText(group.chain.reverb.model, "black hole", "singularity");
        replaceInText(group.properties.name, layerStem, groupStem);
    }
}

void nameUnnamedLayers(OS_PRESET& image) {
    for (int layer = 0; layer < numLayers; ++layer)
        if (auto& name = image.layers[static_cast<size_t>(layer)].properties.name; name.empty())
            name.assign(getDefaultLayerName(layer));
}

void nameLayersFromOrigin(OS_PRESET& image, const PresetOrigin& origin) {
    nameUnnamedLayers(image);
    const auto category = categoryWordOf(origin.name);

    for (size_t layer = 0; layer < image.layers.size(); ++layer) {
        auto& name = image.layers[layer].properties.name;
        name.assign(toLowerCase(name.view()));

        if (origin.layerNames)
            name.assign((*origin.layerNames)[layer]);
        else if (category && name.view().starts_with(layerStem))
            name.assign(*category);
    }
}

void nameEffectGroups(OS_PRESET& image) {
    const auto respell = [](auto& name) { replaceInText(name, "percussions", "percussion"); };
    for (auto& layer : image.layers)
        respell(layer.properties.name);

    for (int group = 0; group < numFxGroups; ++group) {
        auto& [name, enabled] = image.fxGroups[static_cast<size_t>(group)].properties;
        if (name.empty())
            name.assign(group == mainFxGroup ? juce::String("main") : getDefaultFxGroupName(group));
        respell(name);

        if (group != mainFxGroup && enabled && name.view().starts_with(groupStem))
            if (const auto shared = sharedLayerName(image, group))
                name.assign(*shared);
    }
}

} // namespace Kivo
