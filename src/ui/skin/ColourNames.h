/// The names by which a skin addresses colour ids. For any thread but the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Kivo {

/// Takes a theme colour as "windowBackground" or "window-background", and a colour of one kind of
/// component as "juce::ComboBox::text". Case matters.
std::optional<int> findColourId(const juce::String& name);

} // namespace Kivo
