/// Tells which program has loaded the plug-in, for notices, support and statistics. Not for the
/// audio thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

struct HostDetection {
    static constexpr int unknownHost = 0;
    static constexpr int mainStage = 10;

    static juce::File getHostProgram();

    /// The code under which the statistics know the host, judged by the path of its program.
    static int getHostName(const juce::File& program = getHostProgram());

    /// For a code without a name, the name of the running program.
    static juce::String getHostDisplayName(int code);

    /// The host's version text and major version. Programs on Linux carry none.
    static juce::String getHostExecutableInfo() { return {}; }
    static int getHostVersion() { return getHostExecutableInfo().getIntValue(); }
};

} // namespace Kivo
