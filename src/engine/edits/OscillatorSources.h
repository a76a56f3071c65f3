/// What an oscillator slot plays after the user has switched its type: a source that the new kind
/// of generator can use, and the settings that go with it. Pure; any thread.
#pragma once

#include "model/preset/Oscillator.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace Kivo {

/// What the choice may look at besides the slot.
struct SourceChoices {
    /// The user's favourite expansions for the oscillator editors, in their order.
    juce::StringArray favouriteExpansions;
    /// Whether a content folder holds wavetables.
    std::function<bool(const juce::String& folder)> holdsWavetables;
    /// The names of the samples and wavetables in a content folder, in any order.
    std::function<juce::StringArray(const juce::String& folder)> namesIn;
};

/// The slot's record and source after the switch. A type outside the eight keeps both the type
/// and the source, and only clears the time-stretch settings.
struct TypeSwitch {
    OSC_PRESET record;
    OSC_NAME_PRESET name;
};

TypeSwitch switchType(const OSC_PRESET& record, const OSC_NAME_PRESET& name, int type,
                      const SourceChoices& choices);

} // namespace Kivo
