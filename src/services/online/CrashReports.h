/// Tells which of the system's crash reports concern this plug-in. For any thread but the audio
/// thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// Whether a ".crash" (text) or ".ips" (JSON) file blames this version of the plug-in. One that is
/// unreadable or malformed does not.
bool matchesReport(const juce::File& report, const juce::String& bundleId,
                   const juce::String& version);

} // namespace Kivo
