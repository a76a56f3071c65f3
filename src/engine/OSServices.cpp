/*
 * Hands out references to objects that hang off the engine's services object, some held there
 * directly, others behind a pointer in it or in its framework. The accessors are const, yet nearly
 * all give mutable access, because the constness of the engine does not reach through the pointer.
 * They dereference without a test, so the services must be set up before a call.
 */
#include "engine/OS.h"

Preferences& OS::getPreferences() const {
    return *services->preferences;
}

Kivo::Settings& OS::getSharedSettings() const {
    return *services->framework->settings;
}

Kivo::FolderWatcher& OS::getFolderWatcher() const {
    return *services->framework->folderWatcher;
}

const Kivo::ContentCaches& OS::getContentCaches() const {
    return services->caches;
}

Kivo::PresetNameCache& OS::getPresetCatalogue() const {
    return *services->presetCatalogue;
}

Kivo::LibraryLink& OS::getLibraryLink() const {
    return services->library;
}

Kivo::PresetPreviews& OS::getPresetPreviews() const {
    return services->previews;
}

LayerClipboard& OS::getLayerClipboard() const {
    return services->layerClipboard;
}

GeneratorClipboard& OS::getGeneratorClipboard() const {
    return services->generatorClipboard;
}

Kivo::FilenameCachePool& OS::getFilenameCachePool() const {
    return *services->framework->filenameCachePool;
}

Kivo::Statistics& OS::getStatistics() const {
    return services->statistics;
}

SamplesWatcher& OS::getSamplesWatcher() const {
    return *services->samplesWatcher;
}

std::unique_ptr<Kivo::CrashReporter>& OS::getCrashReporterSlot() const {
    return services->crashReporter;
}

void OS::initLibraryCaches() const {
    services->initLibraryCaches();
}

bool OS::claimOutOfDateHint() const {
    // The exchange sets the flag and reads its old value in one step. The call that finds false
    // returns true, and later calls find true and return false.
    return !services->outOfDateHintShown.exchange(true);
}
