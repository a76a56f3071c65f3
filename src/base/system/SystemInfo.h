/// Describes the machine for support and statistics. Reads a few small system files and starts no
/// process; not for the audio thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// The distribution's name for itself, such as "Debian GNU/Linux 12 (bookworm)"; empty if unknown.
juce::String getOSVersion();

/// The header of a support report. Asks for the displays: message thread only.
juce::String describeSystem(const juce::String& creator);

/// The rule, and the blank line, that end each section of a support report.
juce::String reportSeparator();

} // namespace Kivo
