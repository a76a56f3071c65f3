#include "model/tables/DisplayNames.h"

namespace Kivo {
namespace {

constexpr NameCategory categories[]{
    {"claps", "Claps"},       {"crash", "Crash"},
    {"drums", "Drums"},       {"fx", "FX"},
    {"hihats", "Hi-Hats"},    {"kick", "Kick"},
    {"noise", "Noise"},       {"percussion", "Percussion"},
    {"ride", "Ride"},         {"snaps", "Snaps"},
    {"snare", "Snare"},       {"arp", "Arp"},
    {"bass", "Bass"},         {"bells", "Bells"},
    {"brass", "Brass"},       {"chords", "Chords"},
    {"flute", "Flute"},       {"guitar", "Guitar"},
    {"lead", "Lead"},         {"organ", "Organ"},
    {"pads", "Pads"},         {"piano", "Piano"},
    {"pluck", "Pluck"},       {"strings", "Strings"},
    {"sub-bass", "Sub-bass"}, {"synth", "Synth"},
    {"vocal", "Vocal"},
};

/// Names the sixteen layers, or the sixteen groups. A default name is the word in lower case
/// followed by the number.
struct Naming {
    const char* word;

    juce::String defaultName(int index) const {
        return juce::String(word).toLowerCase() + juce::String(index + 1);
    }

    juce::String displayForm(const juce::String& storedName) const {
        const auto id = storedName.toLowerCase();
        for (const auto& category : categories)
            if (id == category.id)
                return category.displayName;

        static_assert(numLayers == mainFxGroup);
        const int number = id.substring(juce::String(word).length()).getIntValue();
        if (number >= 1 && number <= numLayers && id == defaultName(number - 1))
            return word + juce::String(number);
        return storedName;
    }

    /// The label starts with the number, so an item's own default name does not repeat it.
    juce::String label(int index, const juce::String& storedName) const {
        return OSHelpers::OSC::makeOscillatorName(
            index + 1, storedName == defaultName(index) ? word : displayForm(storedName));
    }
};

constexpr Naming layerNaming{"Layer"};
constexpr Naming groupNaming{"FXGrp"};

} // namespace

std::span<const NameCategory> getNameCategories() {
    return categories;
}

juce::String getDefaultLayerName(int layer) {
    return layerNaming.defaultName(layer);
}

juce::String getDefaultFxGroupName(int group) {
    return groupNaming.defaultName(group);
}

juce::String getLayerIconName(const juce::String& storedName) {
    return layerNaming.displayForm(storedName);
}

juce::String getFxGroupIconName(const juce::String& storedName) {
    return groupNaming.displayForm(storedName);
}

} // namespace Kivo

namespace OSHelpers {

juce::String OSC::makeOscillatorName(int number, const juce::String& word) {
    constexpr auto bulletInHairSpaces = "\u200A\u2022\u200A";
    return juce::String(number) + juce::String::fromUTF8(bulletInHairSpaces) + word;
}

juce::String Layer::getLayerName(const OS_PRESET& preset, int layer) {
    const auto& name = preset.layers[static_cast<std::size_t>(layer)].properties.name;
    return Kivo::layerNaming.label(layer, name.toString());
}

juce::String FX::getFxGroupName(const OS_PRESET& preset, int group) {
    if (group == Kivo::mainFxGroup)
        return "Main FX";
    const auto& name = preset.fxGroups[static_cast<std::size_t>(group)].properties.name;
    return Kivo::groupNaming.label(group, name.toString());
}

} // namespace OSHelpers
