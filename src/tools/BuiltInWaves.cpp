/*
 * Puts the waveform folder before each decoded name of the analog table, inside a static's
 * initializer, so that concurrent first callers wait for one finished list.
 */
#include "tools/BuiltInWaves.h"

#include "base/text/Text.h"
#include "dsp/generators/analog/AnalogWaveforms.h"
#include "model/preset/Oscillator.h"

namespace Kivo {

const juce::StringArray& builtInWaveNames() {
    static const juce::StringArray names = [] {
        juce::StringArray list;
        for (const auto& waveform : getAnalogWaveforms())
            list.add(juce::String(waveformFolder) + decodeText(waveform.name));
        return list;
    }();
    return names;
}

} // namespace Kivo
