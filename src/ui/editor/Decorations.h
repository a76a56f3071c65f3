/// The decorations that the effect inspectors' layout documents ask for by name: "line", "bk"
/// (the panel behind a row of dials), "visBack" (behind a display) and "divider". Handed to their
/// layouts as the component factory. For the message thread.
#pragma once

#include <memory>
#include <utility>

namespace juce {
class Component;
class String;
} // namespace juce

/// Null for any other name. The flag says whether the component belongs behind its siblings.
std::pair<std::unique_ptr<juce::Component>, bool> createDecoration(const juce::String& type);
