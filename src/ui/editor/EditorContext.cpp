#include "ui/editor/EditorContext.h"

#include "engine/OS.h"

Preferences& EditorContext::getPreferences() {
    return *getOS().services->preferences;
}

Kivo::Settings& EditorContext::getSharedSettings() {
    return *getOS().services->framework->settings;
}

Kivo::FolderWatcher& EditorContext::getFolderWatcher() {
    return *getOS().services->framework->folderWatcher;
}

const Kivo::ContentCaches& EditorContext::getContentCaches() {
    return getOS().services->caches;
}

Kivo::PresetNameCache& EditorContext::getPresetCatalogue() {
    return *getOS().services->presetCatalogue;
}

Kivo::PresetPreviews& EditorContext::getPresetPreviews() {
    return getOS().services->previews;
}

LayerClipboard& EditorContext::getLayerClipboard() {
    return getOS().services->layerClipboard;
}

GeneratorClipboard& EditorContext::getGeneratorClipboard() {
    return getOS().services->generatorClipboard;
}

Kivo::FilenameCachePool& EditorContext::getFilenameCachePool() {
    return *getOS().services->framework->filenameCachePool;
}

bool EditorContext::isPackContentFolder(const juce::String& name) {
    return getOS().services->library.listsContentFolder(name);
}

bool EditorContext::limitsAnimations() {
    return getSharedSettings().limitAnimations;
}
