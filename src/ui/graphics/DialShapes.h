/// The outlines that a dial's body can have. For any thread but the audio thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <string>

namespace Kivo {

/// Closed paths around the origin whose largest radius is 1, by the names that skins use.
std::map<std::string, juce::Path> makeDialShapes();

} // namespace Kivo
