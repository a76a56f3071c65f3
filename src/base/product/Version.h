/// Version numbers and the identity under which hosts know the plug-in. For any thread.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace Kivo {

/// Up to four numbers, one per byte from the top, each cut to 8 bits: "5.1.6" gives 0x05010600.
uint32_t packVersion(const juce::String& text);

/// Positive when `b` is the newer version, negative when `a` is.
int64_t compareVersions(const juce::String& a, const juce::String& b);

/// The class id, as 32 hexadecimal digits, by which a VST 3 host recognises a VST 2 plug-in.
/// `alternative` gives the id of its controller instead of its processor.
juce::String getCompatibleClassIdText(uint32_t pluginCode, const juce::String& name,
                                      bool alternative);

} // namespace Kivo
