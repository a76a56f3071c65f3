#pragma once
/// What layers and effect groups are called on screen. Any thread but the audio thread.

#include "model/preset/Preset.h"

namespace Kivo {

/// A stock name that a layer or an effect group can take instead of its own.
struct NameCategory {
    const char* id; ///< as stored
    const char* displayName;
};

/// In the order of the name menus: the drums first, then the pitched sounds from "arp" on.
std::span<const NameCategory> getNameCategories();

/// The stored names of new layers and groups: "layer1", "fxgrp1" and so on.
juce::String getDefaultLayerName(int layer);
juce::String getDefaultFxGroupName(int group);

/// The display form of a default name or a category id. Any other name comes back unchanged.
juce::String getLayerIconName(const juce::String& storedName);
juce::String getFxGroupIconName(const juce::String& storedName);

} // namespace Kivo

namespace OSHelpers {

namespace OSC {
/// The label of any numbered thing: the number, a bullet and the word.
juce::String makeOscillatorName(int number, const juce::String& word);
} // namespace OSC

namespace Layer {
juce::String getLayerName(const OS_PRESET&, int layer);
} // namespace Layer

namespace FX {
juce::String getFxGroupName(const OS_PRESET&, int group);
} // namespace FX

} // namespace OSHelpers
