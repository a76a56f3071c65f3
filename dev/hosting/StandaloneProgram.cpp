/*
 * Prepares the settings file that the standalone program reads at its start, and searches a
 * component tree for its keyboard.
 */
#include "hosting/StandaloneProgram.h"

namespace Kivo::hosting {

bool keepStandaloneState(const juce::MemoryBlock& state, juce::Point<int> windowAt) {
    juce::PropertiesFile::Options where;
    where.applicationName = "Lumar";
    where.filenameSuffix = ".settings";
    where.folderName = "~/.config";
    where.getDefaultFile().deleteFile();
    // The old file is deleted before this line because the constructor loads what it finds there.
    juce::PropertiesFile settings(where);
    settings.setValue("filterState", state.toBase64Encoding());
    settings.setValue("windowX", windowAt.x);
    settings.setValue("windowY", windowAt.y);
    return settings.save();
}

// Goes depth first, testing a component before its children.
juce::MidiKeyboardComponent* findKeys(juce::Component& within) {
    if (auto* keys = dynamic_cast<juce::MidiKeyboardComponent*>(&within))
        return keys;
    for (auto* child : within.getChildren())
        if (auto* keys = findKeys(*child))
            return keys;
    return nullptr;
}

} // namespace Kivo::hosting
