// Where every plug-in format gets its instance, and the processor its editor.

#include "engine/LumarAudioProcessor.h"
#include "ui/editor/LumarEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
    return new LumarAudioProcessor(
        false, [](LumarAudioProcessor& processor) { return new LumarEditor(processor); });
}
