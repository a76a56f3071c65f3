/// The colours that tell layers and oscillator slots apart on screen: the pair that tabs, strips,
/// cards and oscillator items paint with. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string_view>
#include <utility>

struct OS_PRESET;

namespace Kivo {

/// First the accent (or the container colour of a selected button), then the fill.
using ColourPair = std::pair<juce::Colour, juce::Colour>;

/// The skin colours that a pair is built from, looked up on one component.
struct UnitColourBase {
    juce::Colour container; ///< "containerFG"
    juce::Colour muted;     ///< "textMuted"

    static UnitColourBase of(const juce::Component& skinned);
};

/// A unit's own colour turned into a pair. `intensity` brightens it: squared, it moves the fill
/// from 30 % to 60 % of the colour and the accent towards white by a fifth per unit. An `off` unit
/// shows the container colour and a muted accent.
ColourPair makeUnitColours(juce::Colour own, bool off, bool buttonForm, bool selected,
                           float intensity, const UnitColourBase& base);

/// By the layer's colour byte; a layer that is switched off, or a number that is no layer, is
/// muted.
ColourPair getLayerColours(const OS_PRESET& preset, int layer, bool buttonForm, bool selected,
                           float intensity, const juce::Component& skinned);

/// By the slot's type; a sample-playing type whose name is not a folder and a file, an unknown
/// type, or a number that is no slot, is muted.
ColourPair getOscillatorColours(const OS_PRESET& preset, int slot, bool buttonForm, bool selected,
                                float intensity, const juce::Component& skinned);

/// Whether a stored sample name is a folder and a file joined by exactly one "/".
bool isFolderAndFile(std::string_view name);

} // namespace Kivo
