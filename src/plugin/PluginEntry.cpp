// Where every plug-in format gets its instance, and the processor its editor.

#include "engine/LumarAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
    return new LumarAudioProcessor(false, [](LumarAudioProcessor& processor) {
        return new juce::GenericAudioProcessorEditor(processor);
    });
}
