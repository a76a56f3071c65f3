/// Computes colours from other colours, by rules such as
/// `{"name": "footer/dialRing", "src": "text", "func": "mulAlpha 0.1"}`. For the message thread.
#pragma once

#include "base/files/JsonFile.h"
#include "ui/layout/ComponentMap.h"

#include <optional>

namespace Kivo {

/// In order, so each rule sees what those before it set. A name with a path sets the colour on that
/// component, one without on the look-and-feel. A faulty rule is logged and skipped.
void applyColourRules(juce::LookAndFeel& look, const ComponentMap& components, const Json& rules);

/// A colour name, with or without a component's path before it, or a colour text.
std::optional<juce::Colour> resolveColour(juce::LookAndFeel& look, const ComponentMap& components,
                                          const juce::String& source);

} // namespace Kivo
