/// The short captions that fit under a dial. Any thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// "Thld" for "Threshold". The name must match exactly; any other is its own caption.
juce::String getShortParameterLabel(const juce::String& name);

} // namespace Kivo
