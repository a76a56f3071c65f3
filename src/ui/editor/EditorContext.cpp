/*
 * Carries the pages' requests on to the engine, through getOS, or to the processor, through
 * getProcessor, both of which the implementing editor supplies. It keeps no state, and the
 * references it returns are to objects that others own. With the bodies here, the header needs
 * only forward declarations, so a page includes the engine's headers only for the parts it uses.
 */
#include "ui/editor/EditorContext.h"

#include "engine/LumarAudioProcessor.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

OS_PRESET& EditorContext::image() {
    return getOS().image();
}

Kivo::InstanceRecords& EditorContext::instanceRecords() {
    return getOS().instanceRecords();
}

FXGroupEffects& EditorContext::getFxGroupForDisplay(int group) {
    return getOS().getFxGroupForDisplay(group);
}

juce::MidiKeyboardState& EditorContext::getKeyboardState() {
    return getProcessor().keyboardState;
}

Kivo::GUI_Lib_History& EditorContext::getLibrarianHistory() {
    return getProcessor().librarianHistory;
}

AsyncPresetIO& EditorContext::getPresetIO() {
    return getProcessor().getPresetIO();
}

// The processor is itself the broadcaster; only that base of it is handed out.
juce::ActionBroadcaster& EditorContext::getHostStateBroadcaster() {
    return getProcessor();
}

juce::String EditorContext::getHostFormat() {
    return juce::AudioProcessor::getWrapperTypeDescription(getProcessor().wrapperType);
}

bool EditorContext::setTuningFromScale(const juce::String& name, bool fromUserFile,
                                       const juce::StringArray& lines, int rootNote) {
    return getProcessor().setTuningFromScale(name, fromUserFile, lines, rootNote);
}

Preferences& EditorContext::getPreferences() {
    return getOS().getPreferences();
}

Kivo::Settings& EditorContext::getSharedSettings() {
    return getOS().getSharedSettings();
}

Kivo::FolderWatcher& EditorContext::getFolderWatcher() {
    return getOS().getFolderWatcher();
}

const Kivo::ContentCaches& EditorContext::getContentCaches() {
    return getOS().getContentCaches();
}

Kivo::PresetNameCache& EditorContext::getPresetCatalogue() {
    return getOS().getPresetCatalogue();
}

Kivo::PresetPreviews& EditorContext::getPresetPreviews() {
    return getOS().getPresetPreviews();
}

LayerClipboard& EditorContext::getLayerClipboard() {
    return getOS().getLayerClipboard();
}

GeneratorClipboard& EditorContext::getGeneratorClipboard() {
    return getOS().getGeneratorClipboard();
}

Kivo::FilenameCachePool& EditorContext::getFilenameCachePool() {
    return getOS().getFilenameCachePool();
}

bool EditorContext::isPackContentFolder(const juce::String& name) {
    return getOS().getLibraryLink().listsContentFolder(name);
}

juce::String EditorContext::getNoteName(int note) {
    return getOS().getNoteName(note);
}

// Read from the shared settings on every call, so a changed preference counts from the next call
// on.
bool EditorContext::limitsAnimations() {
    return getSharedSettings().limitAnimations;
}

// The preset worker decides whether the move concerns the current preset; if it does not, no
// display needs refreshing.
void EditorContext::presetFileMoved(const juce::File& from, const juce::File& to) {
    if (!getPresetIO().followMovedFile(from, to))
        return;
    // Must be a reference: the refresh is told the address and size of the field inside the image,
    // and a local copy would have an address that no control is bound to.
    auto& name = image().properties.name;
    getDirectMemory().refreshRange(&name, sizeof(name));
}
