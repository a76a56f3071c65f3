/// The colours that the buttons of a display-like group paint with, worked out from the group's
/// background and text. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// Sets on `group` the eight path-button colours that its children read.
void setGroupButtonColours(juce::Component& group, juce::Colour background, juce::Colour text);

} // namespace Kivo
